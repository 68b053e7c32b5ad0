// The minimap camera looks straight down from its second frame on, keeps the designer's roll and
// shows the follow point's local yaw two frames late; its position is left alone.

#include "platform/core/Engine.h"
#include "world/cameraControllerMiniMap.h"

#include <gtest/gtest.h>

namespace {

TEST(cameraControllerMiniMap, LooksDownAndCarriesTheFollowPointsLocalYawTwoFramesLate) {
    engine::World world;
    // The follow point's parent turns it too, but only its local yaw counts.
    engine::Object& train = world.CreateObject("Train");
    train.SetRotation(engine::Euler(0.0f, 45.0f, 0.0f));
    engine::Object& follow = world.CreateObject("Follow Point", &train);
    follow.SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
    engine::Object& camera = world.CreateObject("Minimap Camera");
    camera.SetPosition({3.0f, 50.0f, -2.0f});
    auto* minimap = camera.AddComponent<cameraControllerMiniMap>();
    minimap->CurrentRotaion = {20.0f, 0.0f, 30.0f};
    minimap->FollowPoint = &follow;

    const auto shows = [&camera](float yaw) {
        return engine::Angle(camera.Rotation(), engine::Euler(90.0f, yaw, 30.0f)) < 0.01f;
    };
    // The first frame shows the designer's angles as they stand.
    world.Step(0.02f);
    EXPECT_LT(engine::Angle(camera.Rotation(), engine::Euler(20.0f, 0.0f, 30.0f)), 0.01f);
    world.Step(0.02f);
    EXPECT_TRUE(shows(0.0f));
    world.Step(0.02f);
    EXPECT_TRUE(shows(10.0f));

    follow.SetLocalEulerAngles({0.0f, 20.0f, 0.0f});
    world.Step(0.02f);
    EXPECT_TRUE(shows(10.0f));
    world.Step(0.02f);
    EXPECT_TRUE(shows(10.0f));
    world.Step(0.02f);
    EXPECT_TRUE(shows(20.0f));
    EXPECT_EQ(camera.Position(), (engine::Vec3{3.0f, 50.0f, -2.0f}));
}

TEST(cameraControllerMiniMap, WithoutAFollowPointItKeepsTheLastYaw) {
    engine::World world;
    engine::Object& camera = world.CreateObject("Minimap Camera");
    auto* minimap = camera.AddComponent<cameraControllerMiniMap>();
    minimap->CurrentRotationOther = {0.0f, 70.0f, 0.0f};
    world.Run(3, 0.02f);
    EXPECT_LT(engine::Angle(camera.Rotation(), engine::Euler(90.0f, 70.0f, 0.0f)), 0.01f);
}

}  // namespace
