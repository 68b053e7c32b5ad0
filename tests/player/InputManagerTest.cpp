/*
 * Checks how the input manager turns its settings and the input axes into class-wide values, and
 * how it reports the run key. Each test starts from fresh class-wide state and its own world,
 * creates the manager there, and reads the static fields or asks the manager after activating it
 * or stepping the world.
 */
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "player/InputManager.h"

#include <gtest/gtest.h>

namespace {

// Records the touch flag at the moment of its own creation, which shows whether the manager on the
// parent object was created first.
class Reader : public engine::Component {
  public:
    bool seenOnCreate = false;
    void OnCreate() override { seenOnCreate = InputManager::useMobileInput; }
};

class InputManagerTest : public ::testing::Test {
  protected:
    // Declared before the world, so the statics are fresh when the world is built, and the world
    // is destroyed first.
    engine::FreshClassWideState fresh;
    engine::World world;
};

TEST_F(InputManagerTest, TouchModeIsCopiedWhenCreatedBeforeAnyOtherTick) {
    engine::Object& o = world.CreateObject("Input");
    // Being inactive holds back the creation callbacks, so the setting can be made and the child
    // reader attached before either runs. No step follows the activation: the copy happens at
    // creation.
    o.SetActive(false);
    o.AddComponent<InputManager>()->_useMobileInput = true;
    auto* reader = world.CreateObject("Reader", &o).AddComponent<Reader>();
    EXPECT_FALSE(InputManager::useMobileInput);
    o.SetActive(true);
    EXPECT_TRUE(InputManager::useMobileInput);
    EXPECT_TRUE(reader->seenOnCreate);
}

TEST_F(InputManagerTest, MovementFactorsEaseTowardTheAxesAndNeverOvershoot) {
    auto* manager = world.CreateObject("Input").AddComponent<InputManager>();
    (void)manager;
    auto& input = world.Service<engine::Input>();
    input.SetAxis("Horizontal", 1.0f);
    input.SetAxis("Vertical", -1.0f);
    world.Step(0.1f);  // factor 0.1 × 5 = 0.5
    EXPECT_NEAR(InputManager::horizontalFactor, 0.5f, 1e-5f);
    EXPECT_NEAR(InputManager::verticalFactor, -0.5f, 1e-5f);
    world.Step(0.1f);
    // Half of the remaining distance again: 0.5 + (1 − 0.5) × 0.5 = 0.75.
    EXPECT_NEAR(InputManager::horizontalFactor, 0.75f, 1e-5f);
    world.Step(0.3f);  // factor 1.5 clamps to 1: lands exactly on the axis
    EXPECT_FLOAT_EQ(InputManager::horizontalFactor, 1.0f);
    EXPECT_FLOAT_EQ(InputManager::verticalFactor, -1.0f);
    world.SetTimeScale(0.0f);
    input.SetAxis("Horizontal", 0.0f);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(InputManager::horizontalFactor, 1.0f) << "paused game time eases nothing";
}

TEST_F(InputManagerTest, RunningWhileTheRunKeyIsHeld) {
    auto* manager = world.CreateObject("Input").AddComponent<InputManager>();
    manager->Run = engine::KeyCode::LeftShift;
    EXPECT_FALSE(manager->IsRunning());
    auto& input = world.Service<engine::Input>();
    input.PressKey(engine::KeyCode::LeftShift);
    world.Step(0.02f);
    EXPECT_TRUE(manager->IsRunning());
    world.Step(0.02f);
    EXPECT_TRUE(manager->IsRunning()) << "held, not only on the frame it went down";
    input.ReleaseKey(engine::KeyCode::LeftShift);
    world.Step(0.02f);
    EXPECT_FALSE(manager->IsRunning());
}

}  // namespace
