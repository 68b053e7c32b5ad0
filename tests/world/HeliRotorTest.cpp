// The rotor spins about its own up axis by its speed in game time, and stands still while paused.

#include "platform/core/Engine.h"
#include "world/HeliRotor.h"

#include <gtest/gtest.h>

namespace {

TEST(HeliRotor, TurnsAboutItsOwnUpAxisBySpeedTimesGameTime) {
    engine::World world;
    // A rotor on a helicopter that banks, itself tilted on its mast.
    engine::Object& heli = world.CreateObject("Helicopter");
    heli.SetRotation(engine::Euler(0.0f, 0.0f, 20.0f));
    engine::Object& rotor = world.CreateObject("Rotor", &heli);
    rotor.SetLocalRotation(engine::Euler(10.0f, 0.0f, 0.0f));
    rotor.AddComponent<HeliRotor>()->speed = 90.0f;
    const engine::Vec3 up = rotor.Up();
    const engine::Vec3 forward = rotor.Forward();

    // 90 degrees a second at 30 frames a second: 3 degrees a frame.
    world.Step(1.0f / 30.0f);
    EXPECT_NEAR(engine::Angle(rotor.Forward(), forward), 3.0f, 0.01f);
    world.Run(9, 1.0f / 30.0f);
    EXPECT_NEAR(engine::Angle(rotor.Forward(), forward), 30.0f, 0.01f);
    EXPECT_LT(engine::Angle(rotor.Up(), up), 0.01f);

    const engine::Quat before = rotor.LocalRotation();
    world.SetTimeScale(0.0f);
    world.Run(10, 1.0f / 30.0f);
    EXPECT_LT(engine::Angle(rotor.LocalRotation(), before), 0.001f);
}

TEST(HeliRotor, TheDefaultSpeedTurnsOnceASecond) {
    engine::World world;
    engine::Object& rotor = world.CreateObject("Rotor");
    rotor.AddComponent<HeliRotor>();
    world.Run(25, 0.02f);
    EXPECT_NEAR(engine::Angle(rotor.Forward(), engine::Vectors::forward), 180.0f, 0.05f);
    world.Run(25, 0.02f);
    EXPECT_LT(engine::Angle(rotor.LocalRotation(), engine::kIdentity), 0.05f);
}

}  // namespace
