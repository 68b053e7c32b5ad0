/*
 * Puts glm behind the engine's conventions, taking and returning angles in degrees and converting
 * to radians inside. Normalized answers zero for a vector too short to have a direction, and the
 * functions that build a rotation from directions test for that zero and return identity instead
 * of NaN.
 */
#include "platform/math/Math.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/gtx/vector_angle.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kEpsilon = 1e-6f;

// fmod keeps the sign of its input, hence the addition: -90 becomes 270, while 725 becomes 5.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a value just below 0 can round to 360 after the addition.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

float Length(Vec3 v) { return glm::length(v); }
float Length(Vec2 v) { return glm::length(v); }
float Distance(Vec3 a, Vec3 b) { return glm::distance(a, b); }
float Distance(Vec2 a, Vec2 b) { return glm::distance(a, b); }
float Dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
Vec3 Cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }

Vec3 Normalized(Vec3 v) {
    const float length = glm::length(v);
    return length > kEpsilon ? v / length : Vec3{0.0f};
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f)); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    const Vec3 delta = target - current;
    const float distance = glm::length(delta);
    // Returning the target itself avoids overshoot and leaves no rounding remainder. The epsilon
    // test guards the division below when maxStep is negative and the two points coincide.
    if (distance <= maxStep || distance < kEpsilon) {
        return target;
    }
    return current + delta / distance * maxStep;
}

float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }

Quat Euler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    // Ry * Rx * Rz applies z first, then x, then y.
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }

Vec3 EulerAngles(Quat q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // For this order m[2][1] is -sin x. Rounding can push it slightly past 1, where asin would
    // give NaN, hence the clamp.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Past this limit, about 89.2 degrees of pitch, cos x is close to zero and scales down both
    // arguments of each atan2, so yaw and roll can no longer be told apart reliably.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; all of it goes to yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return Vec3{WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = Normalized(axis);
    if (glm::length(n) < kEpsilon) {
        return kIdentity;
    }
    return glm::angleAxis(glm::radians(degrees), n);
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    if (glm::length(a) < kEpsilon || glm::length(b) < kEpsilon) {
        return kIdentity;
    }
    return glm::rotation(a, b);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = Normalized(forward);
    if (glm::length(f) < kEpsilon) {
        return kIdentity;
    }
    Vec3 u = Normalized(up);
    // An up parallel to forward leaves the roll undefined; any perpendicular up will do.
    if (glm::length(glm::cross(u, f)) < kEpsilon) {
        // A zero up gets here too, since its cross product is zero. Looking straight up, f.y is 1
        // and forward takes over as the up vector.
        u = std::abs(f.y) < 0.99f ? Vectors::up : Vectors::forward;
    }
    return glm::normalize(glm::quatLookAtLH(f, u));
}

Quat Slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f))); }

Quat Nlerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same orientation; flipping one when the dot product is negative makes the
    // blend take the shorter way.
    if (glm::dot(a, b) < 0.0f) {
        b = -b;
    }
    return glm::normalize(a * (1.0f - t) + b * t);
}

float Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, and the cap keeps acos in range. The dot
    // product is the cosine of half the angle: 0.7071 gives 45, doubled to 90 degrees.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

float Angle(Vec3 a, Vec3 b) {
    const Vec3 na = Normalized(a);
    const Vec3 nb = Normalized(b);
    if (glm::length(na) < kEpsilon || glm::length(nb) < kEpsilon) {
        return 0.0f;
    }
    return glm::degrees(glm::angle(na, nb));
}

// The side of the product picks the frame: a turn on the right acts in q's own axes, one on the
// left in world axes.
Quat RotateLocal(Quat q, Vec3 axis, float degrees) { return glm::normalize(q * AngleAxis(degrees, axis)); }
Quat RotateWorld(Quat q, Vec3 axis, float degrees) { return glm::normalize(AngleAxis(degrees, axis) * q); }
Vec3 Rotate(Quat q, Vec3 v) { return q * v; }
Quat Inverse(Quat q) { return glm::inverse(q); }

}  // namespace engine
