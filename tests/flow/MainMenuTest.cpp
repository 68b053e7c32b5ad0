/*
 * Drives a MainMenu in a world of three empty scenes and checks that quitting files one quit
 * request without an interstitial, and that loading the demo level makes build index 1 active
 * after one frame.
 */
#include "flow/MainMenu.h"
#include "platform/media/Application.h"
#include "tests/flow/FlowFixture.h"

namespace {

using MainMenuTest = FlowTest;

TEST_F(MainMenuTest, LoadDemoLevelLoadsItsSceneAndQuitQuitsWithoutAnAd) {
    for (const char* name : {"Menu", "Loading", "Game"}) {
        world.AddScene(name, nullptr);
    }
    world.LoadSceneNow(0);
    AddManager();
    Pump(4);
    auto* menu = world.CreateObject("Menu").AddComponent<MainMenu>();
    EXPECT_EQ(menu->demoLevelId, 1);
    menu->Quit();
    EXPECT_EQ(world.Service<engine::Application>().QuitRequests(), 1);
    EXPECT_EQ(InterstitialsRequested(), 0);
    menu->LoadDemoLevel();
    Pump(1);
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
}

}  // namespace
