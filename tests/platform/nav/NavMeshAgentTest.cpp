/*
 * Moves one agent over open ground and checks its path, speed, stopping and how it shares the
 * object's position with other code. A test sets a destination, steps the world and reads the
 * walker's transform; the agent speeds up, cruises, brakes and stops within its stopping distance.
 * Disabling the agent hands the position to others and drops the destination, while isStopped
 * keeps the destination and just brakes.
 */
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

namespace {

using engine::NavMeshAgent;
using engine::Object;
using engine::Vec3;
using engine::World;

class NavMeshAgentTest : public ::testing::Test {
  protected:
    World world;
    Object& walker = world.CreateObject("Spider");
    NavMeshAgent* agent = walker.AddComponent<NavMeshAgent>();

    // Runs frames until the agent stops moving or the budget runs out; returns the frames run.
    int RunUntilStill(int budget, float dt = 0.02f) {
        // Steps before it looks, because an agent that has not started yet also has zero velocity.
        // A result equal to the budget may mean that it is still moving.
        for (int frame = 1; frame <= budget; ++frame) {
            world.Step(dt);
            if (engine::Length(agent->Velocity()) == 0.0f) {
                return frame;
            }
        }
        return budget;
    }
};

TEST_F(NavMeshAgentTest, WalksStraightToTheDestinationWithinItsSpeedAndStopsThere) {
    agent->speed = 4.0f;
    agent->acceleration = 8.0f;
    ASSERT_TRUE(agent->SetDestination(Vec3(10.0f, 0.0f, 0.0f)));

    float previousX = 0.0f;
    float topSpeed = 0.0f;
    // 400 frames are 8 s. The walk needs about 3 s: 10 units at 4 units/s, plus half a second for
    // speeding up and braking.
    for (int i = 0; i < 400; ++i) {
        world.Step(0.02f);
        const Vec3 p = walker.Position();
        EXPECT_NEAR(p.z, 0.0f, 1e-5f) << "straight line";
        // At 4 units/s a frame of 0.02 s may cover at most 0.08 units.
        EXPECT_LE(p.x - previousX, 4.0f * 0.02f + 1e-5f) << "speed limit, frame " << i;
        EXPECT_LE(p.x, 10.0f + 1e-5f) << "never overshoots";
        // Measured from the positions, so it tests the real movement and not the velocity the
        // agent reports.
        topSpeed = std::max(topSpeed, (p.x - previousX) / 0.02f);
        previousX = p.x;
    }
    EXPECT_NEAR(topSpeed, 4.0f, 1e-3f) << "it does reach its speed";
    EXPECT_NEAR(walker.Position().x, 10.0f, 1e-4f);
    EXPECT_EQ(agent->Velocity(), Vec3(0.0f));
    EXPECT_TRUE(agent->HasArrived());
    EXPECT_NEAR(walker.Forward().x, 1.0f, 1e-3f) << "turned to face the way it walked";
}

TEST_F(NavMeshAgentTest, AcceleratesFromRest) {
    agent->speed = 10.0f;
    agent->acceleration = 5.0f;
    agent->SetDestination(Vec3(0.0f, 0.0f, 100.0f));
    world.Step(0.1f);
    EXPECT_NEAR(engine::Length(agent->Velocity()), 0.5f, 1e-4f);
    // The speed is raised first and then used for the move: 5 x 0.1 gives 0.5 units/s, and 0.5 x
    // 0.1 gives 0.05 units.
    EXPECT_NEAR(walker.Position().z, 0.05f, 1e-4f);
    world.Run(20, 0.1f);
    // Two more seconds would bring 10.5 units/s, so the limit of 10 has taken hold. The goal is
    // still far enough away that braking has not begun.
    EXPECT_NEAR(engine::Length(agent->Velocity()), 10.0f, 1e-4f);
}

TEST_F(NavMeshAgentTest, StopsAtTheStoppingDistanceAndFollowsAMovingDestination) {
    agent->stoppingDistance = 2.0f;
    agent->SetDestination(Vec3(0.0f, 0.0f, 8.0f));
    RunUntilStill(600);
    EXPECT_NEAR(agent->RemainingDistance(), 2.0f, 1e-4f);
    EXPECT_TRUE(agent->HasArrived());

    // A pursuer resets its destination every frame; the agent follows from where it stands.
    agent->SetDestination(Vec3(0.0f, 0.0f, 20.0f));
    world.Step(0.02f);
    // The agent was standing at z = 6, which is 8 minus the stopping distance of 2, so one frame
    // must take it past that.
    EXPECT_GT(walker.Position().z, 6.0f);
    EXPECT_FALSE(agent->HasArrived());
}

TEST_F(NavMeshAgentTest, ADestinationSetDuringAFrameTickIsFollowedInThatFrame) {
    struct Chaser : engine::Component {
        engine::Ref<NavMeshAgent> agent;
        // Sets the destination again on each tick, the way a pursuer would.
        void OnTick() override { agent->SetDestination(Vec3(5.0f, 0.0f, 0.0f)); }
    };
    // Made after the agent, so it ticks after any agent update placed in the frame tick.
    walker.AddComponent<Chaser>()->agent = agent;
    world.Step(0.1f);
    // Passes because the agent moves after the components' frame ticks; moving during its own tick
    // would leave it at 0 until the next frame.
    EXPECT_GT(walker.Position().x, 0.0f);
}

TEST_F(NavMeshAgentTest, ADisabledAgentLeavesItsObjectWhereverItIsPut) {
    agent->SetDestination(Vec3(10.0f, 0.0f, 0.0f));
    world.Run(10, 0.02f);
    // Switched off in mid-walk, so there are speed and a destination left that could still drag
    // the object along.
    agent->SetEnabled(false);
    const Vec3 placed(-3.0f, 1.0f, 7.0f);
    walker.SetPosition(placed);
    world.Run(50, 0.02f);
    EXPECT_EQ(walker.Position(), placed);

    engine::LogCapture log;
    // A disabled agent refuses a destination, returning false and logging the reason.
    EXPECT_FALSE(agent->SetDestination(Vec3(0.0f)));
    EXPECT_EQ(log.Lines().size(), 1u);

    // Warp, unlike SetDestination, works while the agent is disabled.
    agent->Warp(Vec3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(walker.Position(), Vec3(1.0f, 0.0f, 1.0f));

    agent->SetEnabled(true);
    world.Run(10, 0.02f);
    EXPECT_EQ(walker.Position(), Vec3(1.0f, 0.0f, 1.0f))
        << "re-enabled from where it stands, no old destination";
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavMeshAgentTest, IsStoppedBrakesAndHolds) {
    agent->speed = 4.0f;
    agent->acceleration = 8.0f;
    agent->SetDestination(Vec3(100.0f, 0.0f, 0.0f));
    // One second is twice the 0.5 s needed to reach 4 units/s, so braking starts from full speed.
    world.Run(50, 0.02f);
    ASSERT_NEAR(engine::Length(agent->Velocity()), 4.0f, 1e-4f);
    agent->isStopped = true;
    const int frames = RunUntilStill(100);
    // 0.5 s at 0.02 s a frame makes 25 frames, the last of which reaches exactly zero.
    EXPECT_EQ(frames, 25) << "4 units/s shed at 8 units/s² in 0.5 s";
    const float heldAt = walker.Position().x;
    world.Run(20, 0.02f);
    // Compared exactly: a stopped agent must not creep at all.
    EXPECT_EQ(walker.Position().x, heldAt);
    EXPECT_TRUE(agent->HasPath()) << "the destination is kept";
    agent->isStopped = false;
    world.Step(0.02f);
    EXPECT_GT(walker.Position().x, heldAt);
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesItAndCopiesStartStill) {
    agent->speed = 6.0f;
    agent->SetDestination(Vec3(10.0f, 0.0f, 0.0f));
    world.SetTimeScale(0.0f);
    world.Run(10, 0.02f);
    // With the time scale at 0 frames still run, but no game time passes to move the agent.
    EXPECT_EQ(walker.Position(), Vec3(0.0f));

    NavMeshAgent* copy = world.Instantiate(*agent);
    EXPECT_FLOAT_EQ(copy->speed, 6.0f);
    // The original does have a destination; the copy takes its settings but not its journey.
    EXPECT_FALSE(copy->HasPath());
}

}  // namespace
