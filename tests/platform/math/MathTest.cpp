/*
 * Pins down the rotation conventions the rest of the engine depends on: degrees, +z forward, +y
 * up, and Euler angles applied z, then x, then y. Most checks build a quaternion, turn a basis
 * vector with it and compare where the vector lands, so two quaternions of opposite sign that mean
 * the same turn both pass. Inputs with no unique answer, such as opposite, parallel or zero
 * vectors, are covered too.
 */
#include "platform/math/Math.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathTest, EulerTurnsForwardTheEngineWay) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},   {{90, 0, 0}, {0, -1, 0}}, {{0, 0, 90}, {0, 0, 1}},
        {{0, 180, 0}, {0, 0, -1}}, {{-90, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(Rotate(Euler(c.euler), Vectors::forward), c.forward);
    }
    // z is applied first, then x, then y: roll leaves forward alone but turns right.
    ExpectNear(Rotate(Euler(0, 0, 90), Vectors::right), {0, 1, 0});
    // The pitch takes forward from +z down to -y, and the yaw about y then leaves it there. In the
    // opposite order the result would be +x.
    ExpectNear(Rotate(Euler(90, 90, 0), Vectors::forward), {0, -1, 0});
    ExpectNear(Rotate(Euler(0, 90, 90), Vectors::right), {0, 1, 0});
}

TEST(MathTest, EulerAnglesComeBackInZeroTo360) {
    // Each x here lies within 90 degrees of level. Beyond that a turn has a second spelling, (100,
    // 0, 0) being the same as (80, 180, 180), and the input need not come back.
    const Vec3 cases[] = {{10, 20, 30}, {350, 0, 0}, {0, 270, 0}, {45, 300, 120}, {0, 0, 0}};
    for (Vec3 c : cases) {
        const Vec3 back = EulerAngles(Euler(c));
        ExpectNear(back, c, 1e-2f);
        EXPECT_GE(back.x, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
    ExpectNear(EulerAngles(Euler(-10, -90, 0)), {350, 270, 0}, 1e-2f);
}

TEST(MathTest, RotationHelpers) {
    ExpectNear(Rotate(AngleAxis(90, {0, 1, 0}), Vectors::forward), {1, 0, 0});
    ExpectNear(Rotate(FromToRotation({0, 0, 1}, {0, 1, 0}), Vectors::forward), {0, 1, 0});
    // Opposite vectors have a zero cross product and so give no axis; the turn has to pick some
    // perpendicular one.
    ExpectNear(Rotate(FromToRotation({1, 0, 0}, {-1, 0, 0}), Vectors::right), {-1, 0, 0});

    const Quat look = LookRotation({1, 0, 0});
    ExpectNear(Rotate(look, Vectors::forward), {1, 0, 0});
    ExpectNear(Rotate(look, Vectors::up), {0, 1, 0});
    EXPECT_NEAR(Angle(look, Euler(0, 90, 0)), 0.0f, 1e-2f);
    ExpectNear(Rotate(LookRotation({0, 1, 0}), Vectors::forward), {0, 1, 0});  // up parallel: still valid

    const Quat half = Slerp(kIdentity, Euler(0, 90, 0), 0.5f);
    ExpectNear(Rotate(half, Vectors::forward), Normalized({1, 0, 1}));
    const Quat nhalf = Nlerp(kIdentity, Euler(0, 90, 0), 0.5f);
    // At the halfway point Nlerp and Slerp agree by symmetry, so both give a 45 degree yaw.
    ExpectNear(Rotate(nhalf, Vectors::forward), Normalized({1, 0, 1}));

    EXPECT_NEAR(Angle(Vec3{1, 0, 0}, Vec3{0, 0, 5}), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(Vec3{1, 0, 0}, Vec3{-1, 0, 0}), 180.0f, 1e-3f);
    // A zero vector has no direction; the exact 0 shows that no division by its length leaks a
    // NaN.
    EXPECT_EQ(Angle(Vec3{0, 0, 0}, Vec3{1, 0, 0}), 0.0f);

    // Turning about a local axis: after a yaw of 90, local x is world -z.
    const Quat pitched = RotateLocal(Euler(0, 90, 0), {1, 0, 0}, 90);
    ExpectNear(Rotate(pitched, Vectors::forward), {0, -1, 0});
    // At a pitch of 90 yaw and roll turn about the same line, so many pairs fit; the conversion
    // settles on a roll of 0.
    ExpectNear(EulerAngles(pitched), {90, 90, 0}, 1e-2f);
}

}  // namespace
