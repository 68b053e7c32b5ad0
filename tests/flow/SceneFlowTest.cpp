// The way into play: the menu stores the gameplay scene and loads the loading scene, which loads
// it 3 seconds of game time later; the ad manager of the menu scene goes along all the way.

#include "flow/GameManager.h"
#include "flow/LoadingScreen.h"
#include "flow/MainMenuu.h"
#include "tests/flow/FlowFixture.h"

namespace {

class SceneFlowTest : public FlowTest {
  protected:
    SceneFlowTest() {
        // These callbacks run whenever their scene is loaded, so menu, loading and game point to
        // the objects of the latest load.
        world.AddScene("Menu", [this](engine::World& w) {
            w.CreateObject("Ads").AddComponent<ApplovinMaxManager>();
            menu = w.CreateObject("Main menu").AddComponent<MainMenuu>();
        });
        world.AddScene("Loading", [this](engine::World& w) {
            loading = w.CreateObject("Loading screen").AddComponent<LoadingScreen>();
        });
        world.AddScene("Game", [this](engine::World& w) {
            // A second manager, which has to give way to the one that came along from the menu
            // scene.
            w.CreateObject("Ads in the game scene").AddComponent<ApplovinMaxManager>();
            game = w.CreateObject("Game manager").AddComponent<GameManager>();
        });
    }
    // Frames of 0.1 s until the active scene changes; the game time that took.
    double TimeInScene(double limit = 10.0) {
        const int scene = world.ActiveSceneIndex();
        const double start = world.GetTime().time;
        // The limit ends the loop when the scene never changes, but only while game time advances.
        // At time scale 0 neither condition would turn false, so call this with a running clock.
        while (world.ActiveSceneIndex() == scene && world.GetTime().time - start < limit) {
            Pump(1, 0.1f);
        }
        return world.GetTime().time - start;
    }

    MainMenuu* menu = nullptr;
    LoadingScreen* loading = nullptr;
    GameManager* game = nullptr;
};

TEST_F(SceneFlowTest, MenuToLoadingToGameplayWithOneManagerThroughout) {
    ASSERT_TRUE(world.LoadSceneNow(0));
    // A Ref compares equal to null once its object is destroyed, so the later check against null
    // shows that this very manager survived both scene changes.
    engine::Ref<ApplovinMaxManager> manager = ApplovinMaxManager::Instance;
    RunFor(3.0f);  // past the menu's start ad; the next one is loaded
    const int requested = InterstitialsRequested();

    menu->Continue();
    EXPECT_EQ(InterstitialsRequested(), requested + 1);
    Pump(1, 0.1f);
    ASSERT_EQ(world.ActiveSceneIndex(), 1);
    EXPECT_EQ(world.ActiveSceneName(), "Loading");
    // One more frame lets the loading screen run in its new scene, after which it holds the stored
    // index.
    Pump(1, 0.1f);
    EXPECT_EQ(loading->CurrentScene, 2);

    // Time is measured in frames of 0.1 s and starts one frame into the scene, so the tolerance
    // leaves room for a result such as 2.9 or 3.1.
    EXPECT_NEAR(TimeInScene(), 3.0, 0.15);
    EXPECT_EQ(world.ActiveSceneIndex(), 2);
    ASSERT_NE(game, nullptr);
    Pump(1);
    EXPECT_NE(manager, nullptr);
    EXPECT_EQ(ApplovinMaxManager::Instance, manager) << "the game scene's manager stood down";
    EXPECT_EQ(world.FindAll<ApplovinMaxManager>().size(), 1u);

    game->Respawn();
    Pump(1);
    EXPECT_EQ(world.ActiveSceneIndex(), 2);
    EXPECT_EQ(ApplovinMaxManager::Instance, manager);
}

TEST_F(SceneFlowTest, TheLoadingScreenWaitsInGameTime) {
    engine::Prefs::SetInt("Scene", 2);
    ASSERT_TRUE(world.LoadSceneNow(1));
    world.SetTimeScale(0.0f);
    // More than three times the wait is pumped while game time stands still. The full 3 seconds
    // must still be due once the scale is back at 1.
    RunFor(10.0f);
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
    world.SetTimeScale(1.0f);
    EXPECT_NEAR(TimeInScene(), 3.0, 0.15);
    EXPECT_EQ(world.ActiveSceneIndex(), 2);
}

TEST_F(SceneFlowTest, WithoutAStoredSceneTheLoadingScreenLoadsBuildIndexZero) {
    struct Case {
        const char* name;
        const char* prefsFile;  // none: no file at all
        bool logsMalformed;
    };
    // A readable file without a usable number leads to scene 0 silently; only unreadable text is
    // logged. The truncated text does name scene 2, but none of it is used.
    const Case cases[] = {
        {"no prefs file", nullptr, false},
        {"no key", "{\"other\": 4}", false},
        {"not a number", "{\"Scene\": \"two\"}", false},
        {"truncated file", "{\"Scene\": 2", true},
        {"empty file", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous row wrote, so that the row without a file really has none; the
        // Reload below then drops the values held in memory.
        engine::Files::Delete(engine::Prefs::kFileName);
        if (c.prefsFile != nullptr) {
            ASSERT_TRUE(engine::Files::WriteText(engine::Prefs::kFileName, c.prefsFile));
        }
        engine::Prefs::Reload();
        log.Clear();
        ASSERT_TRUE(world.LoadSceneNow(1));
        TimeInScene();
        EXPECT_EQ(loading->CurrentScene, 0);
        EXPECT_EQ(world.ActiveSceneIndex(), 0);
        EXPECT_EQ(LoggedMalformedPrefs(), c.logsMalformed);
    }
}

}  // namespace
