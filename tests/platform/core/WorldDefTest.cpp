// A world takes its clock, gravity, screen, up-front services and input driver from its
// definition.

#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/input/Input.h"
#include "platform/media/Camera.h"
#include "platform/media/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiScreen.h"

#include <gtest/gtest.h>

namespace {

using engine::World;
using engine::WorldDef;

TEST(WorldDefTest, DefaultsMakeTheQueueAndTheEventSystemUpFrontAndABareWorldNothing) {
    // FindService looks a service up without making it, so the three checks below show what
    // building the world made.
    World game(WorldDef::Defaults());
    EXPECT_NE(game.FindService<engine::MainThreadQueue>(), nullptr);
    EXPECT_NE(game.FindService<engine::EventSystem>(), nullptr);
    EXPECT_NE(game.FindService<engine::Input>(), nullptr) << "the event system's input";
    EXPECT_EQ(game.GetTime().fixedDeltaTime, 0.02f);

    // A world built with no definition starts with none of these services, so code running in one
    // has to ask for what it needs.
    World bare;
    EXPECT_EQ(bare.FindService<engine::MainThreadQueue>(), nullptr);
    EXPECT_EQ(bare.FindService<engine::EventSystem>(), nullptr);
    EXPECT_EQ(bare.FindService<engine::Input>(), nullptr);
}

TEST(WorldDefTest, ClockGravityAndScreenComeFromTheDefinition) {
    WorldDef def = WorldDef::Defaults();
    def.fixedDeltaTime = 0.05f;
    def.maximumDeltaTime = 0.1f;
    def.gravity = {0.0f, -1.62f, 0.0f};
    def.screen = {800, 600};
    World world(def);

    world.Step(1.0f);  // cut to 0.1 s: two fixed steps of 0.05
    // Without the cut, time would read 1.0 and twenty fixed steps of 0.05 would have run.
    EXPECT_NEAR(world.GetTime().time, 0.1, 1e-6);
    EXPECT_NEAR(world.GetTime().fixedTime, 0.1, 1e-6);
    EXPECT_EQ(world.Service<engine::Physics>().Gravity(), (engine::Vec3{0.0f, -1.62f, 0.0f}));
    EXPECT_EQ(engine::UiScreen::SizeOf(world), (engine::Vec2{800.0f, 600.0f}));
    auto* camera = world.CreateObject("eye").AddComponent<engine::Camera>();
    // Checked ahead of the Service calls below, which would make the Screen and hide whether the
    // camera can read the size from the definition alone.
    EXPECT_NEAR(camera->Aspect(), 800.0f / 600.0f, 1e-6f) << "before any Screen service exists";
    EXPECT_EQ(world.Service<engine::Screen>().Width(), 800);
    EXPECT_EQ(world.Service<engine::Screen>().Height(), 600);
}

TEST(WorldDefTest, SettingsThatCannotBeUsedAreLoggedAndReplaced) {
    // The capture has to exist before the world, because the settings are checked while the world
    // is being built.
    engine::LogCapture log;
    WorldDef def;
    def.fixedDeltaTime = 0.0f;
    // One unusable side replaces the whole size: the 600 is dropped too and the world gets 1920 x
    // 1080.
    def.screen = {0, 600};
    World world(def);
    EXPECT_EQ(world.GetTime().fixedDeltaTime, 0.02f);
    // Definition returns the corrected settings, not the ones passed in.
    EXPECT_EQ(world.Definition().screen.width, 1920);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "World definition: the fixed step must be above 0; using 0.02",
                  "World definition: the screen must be at least 1 x 1 pixels; using 1920 x 1080"}));
}

TEST(WorldDefTest, TheInputDriverWritesBeforeEachFrameSnapshot) {
    WorldDef def;
    int calls = 0;
    // The driver holds a reference to calls, which is declared before the world and so outlives
    // it. Space is down on the second call alone.
    def.inputDriver = [&calls](engine::Input& input) {
        ++calls;
        input.SetKey(engine::KeyCode::Space, calls == 2);
    };
    World world(def);
    engine::Input* input = world.FindService<engine::Input>();
    ASSERT_NE(input, nullptr) << "a driver makes the input service up front";
    EXPECT_EQ(calls, 0);
    world.Step(0.01f);
    EXPECT_FALSE(input->GetKey(engine::KeyCode::Space));
    world.Step(0.01f);
    // If the driver ran after the snapshot, this key would show up one frame late.
    EXPECT_TRUE(input->GetKeyDown(engine::KeyCode::Space)) << "what the driver wrote is this frame's";
    world.Step(0.01f);
    // The third call writes false again, which the snapshot turns into a key-up.
    EXPECT_TRUE(input->GetKeyUp(engine::KeyCode::Space));
    EXPECT_EQ(calls, 3);
}

}  // namespace
