// The small components around the characters: the pool holder's name, the debug ray and the
// footstep receiver.

#include "npc/DrawRay.h"
#include "npc/EmptyAnimationEventFix.h"
#include "npc/NameFix.h"
#include "platform/core/Engine.h"
#include "platform/media/DebugDraw.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 0.02f;

TEST(NameFix, ACopyIsCalledGamePrefabFromItsCreation) {
    engine::World world;
    engine::Object& pools = world.CreateTemplate("Effect Pools");
    pools.AddComponent<NameFix>();
    // No frame is stepped in this test, so the new name has to be in place by the time Instantiate
    // returns, and the name lookup has to find it too.
    engine::Object& copy = world.Instantiate(pools);
    EXPECT_EQ(copy.Name(), "GamePrefab");
    EXPECT_EQ(world.FindByName("GamePrefab"), &copy);
    EXPECT_EQ(pools.Name(), "Effect Pools");

    // An object built directly, not copied from a template, is renamed as soon as the component is
    // added.
    engine::Object& placed = world.CreateObject("Utility");
    placed.AddComponent<NameFix>();
    EXPECT_EQ(placed.Name(), "GamePrefab");
}

TEST(DrawRay, EachFrameDrawsOneLine100UnitsAlongTheForwardDirection) {
    engine::World world;
    engine::Object& o = world.CreateObject("Sight");
    // A yaw of 90 degrees turns forward from +z to +x, so the line from x = 1 ends at x = 1 + 100
    // = 101.
    o.SetPositionAndRotation({1.0f, 2.0f, 3.0f}, engine::Euler(0.0f, 90.0f, 0.0f));
    auto* ray = o.AddComponent<DrawRay>();
    // Repeating the frame shows that lines do not pile up: the count stays at one.
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(kFrame);
        const auto& lines = world.Service<engine::DebugDraw>().Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(engine::Distance(lines[0].start, {1.0f, 2.0f, 3.0f}), 0.0f, 1e-4f);
        // The tolerance is wider here because an error in the direction grows a hundredfold at the
        // far end.
        EXPECT_NEAR(engine::Distance(lines[0].end, {101.0f, 2.0f, 3.0f}), 0.0f, 1e-3f);
    }
    ray->SetEnabled(false);
    world.Step(kFrame);
    EXPECT_TRUE(world.Service<engine::DebugDraw>().Lines().empty());
}

TEST(EmptyAnimationEventFix, TheFootstepEventFindsAReceiverAndDoesNothing) {
    engine::World world;
    engine::Object& body = world.CreateObject("Zombie");
    // The false result first shows that the later true comes from the added component.
    EXPECT_FALSE(body.SendMessage("PlayFootstep"));
    body.AddComponent<EmptyAnimationEventFix>();
    EXPECT_TRUE(body.SendMessage("PlayFootstep"));
    EXPECT_EQ(body.Name(), "Zombie");
}

}  // namespace
