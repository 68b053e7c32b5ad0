/*
 * Checks that pressing T rebuilds the active scene once per press, by counting how often the
 * scene's build function runs.
 */
#include "flow/GameManagerDemo.h"
#include "platform/input/Input.h"
#include "tests/flow/FlowFixture.h"

namespace {

using GameManagerDemoTest = FlowTest;

TEST_F(GameManagerDemoTest, TReloadsTheActiveScene) {
    int builds = 0;
    // Fills index 0, so a reload of scene 1 differs from loading the first scene.
    world.AddScene("Other", nullptr);
    world.AddScene("Demo", [&](engine::World& w) {
        ++builds;
        w.CreateObject("Demo manager").AddComponent<GameManagerDemo>();
    });
    world.LoadSceneNow(1);
    Pump(2);
    EXPECT_EQ(builds, 1);
    engine::Input& input = world.Service<engine::Input>();
    input.PressKey(engine::KeyCode::T);
    Pump(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
    Pump(3);
    EXPECT_EQ(builds, 2) << "held, not pressed again";
}

}  // namespace
