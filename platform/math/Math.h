#pragma once
// Vectors, quaternions and colours of the engine, with the rotation helpers the game uses.
// Convention: left-handed, y up, z forward; Euler angles in degrees, applied z, then x, then y.

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;  // members x, y, z, w; note glm's constructor takes (w, x, y, z)
using Rgba = glm::vec4;  // members r, g, b, a in 0 … 1

namespace Vectors {
inline constexpr Vec3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 right{1.0f, 0.0f, 0.0f};
}  // namespace Vectors

inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// A half-line from `origin` along `direction` (kept normalised by whoever builds it).
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

float Length(Vec3 v);
float Length(Vec2 v);
float Distance(Vec3 a, Vec3 b);
float Distance(Vec2 a, Vec2 b);
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
// A zero vector stays zero instead of turning into NaN.
Vec3 Normalized(Vec3 v);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);
float Clamp(float v, float lo, float hi);

// Quaternion from Euler angles in degrees (z, then x, then y).
Quat Euler(Vec3 degrees);
Quat Euler(float x, float y, float z);
// Euler angles in degrees, each in 0 … 360.
Vec3 EulerAngles(Quat q);
Quat AngleAxis(float degrees, Vec3 axis);
// The shortest rotation that turns direction `from` into direction `to`.
Quat FromToRotation(Vec3 from, Vec3 to);
// Rotation whose z axis looks along `forward` with y as close to `up` as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = Vectors::up);
// Spherical interpolation along the shorter arc.
Quat Slerp(Quat a, Quat b, float t);
// Normalised linear interpolation along the shorter arc.
Quat Nlerp(Quat a, Quat b, float t);
// Degrees between two quaternions' orientations.
float Angle(Quat a, Quat b);
// Degrees between two vectors, 0 … 180; 0 when either is zero.
float Angle(Vec3 a, Vec3 b);
// `q` turned by `degrees` about `axis` given in q's own (local) frame.
Quat RotateLocal(Quat q, Vec3 axis, float degrees);
// `q` turned by `degrees` about `axis` given in world space.
Quat RotateWorld(Quat q, Vec3 axis, float degrees);
Vec3 Rotate(Quat q, Vec3 v);
Quat Inverse(Quat q);

}  // namespace engine
