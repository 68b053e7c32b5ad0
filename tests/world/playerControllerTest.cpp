// The spider arrow turns every frame to point at the spider, with world up as its up.

#include "platform/core/Engine.h"
#include "world/playerController.h"

#include <gtest/gtest.h>

namespace {

TEST(playerController, TheArrowFollowsTheSpider) {
    engine::World world;
    engine::Object& arrow = world.CreateObject("Arrow");
    arrow.SetPosition({1.0f, 2.0f, 0.0f});
    engine::Object& spider = world.CreateObject("Spider");
    spider.SetPosition({11.0f, 2.0f, 10.0f});
    auto* pointer = world.CreateObject("HUD Arrow").AddComponent<playerController>();
    pointer->Arrow = &arrow;
    pointer->Spider = &spider;

    world.Step(0.02f);
    EXPECT_LT(engine::Angle(arrow.Forward(), engine::Normalized({1.0f, 0.0f, 1.0f})), 0.01f);
    EXPECT_LT(engine::Angle(arrow.Up(), engine::Vectors::up), 0.01f);

    // The spider climbs behind: the arrow turns and tilts up to it, its up still on the world's side.
    spider.SetPosition({1.0f, 7.0f, -10.0f});
    world.Step(0.02f);
    EXPECT_LT(engine::Angle(arrow.Forward(), engine::Normalized({0.0f, 5.0f, -10.0f})), 0.01f);
    EXPECT_NEAR(arrow.Right().y, 0.0f, 1e-4f);
    EXPECT_GT(arrow.Up().y, 0.0f);

    // The spider gone: the arrow keeps its last direction.
    world.DestroyImmediate(spider);
    const engine::Quat last = arrow.Rotation();
    world.Step(0.02f);
    EXPECT_LT(engine::Angle(arrow.Rotation(), last), 0.001f);
}

}  // namespace
