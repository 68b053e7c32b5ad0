/*
 * Tests the gameplay scene's manager: the timed intro, pausing, respawning, and the interstitial
 * requested along with them. The fixture registers the scenes, adds an ad manager that outlives
 * scene loads, enters the gameplay scene and pumps until an ad is ready. Each load of that scene
 * runs BuildGameplay, which points game at the new GameManager, so tests read the fresh one
 * through the same member after a respawn.
 */
#include "flow/GameManager.h"
#include "tests/flow/FlowFixture.h"

namespace {

class GameManagerTest : public FlowTest {
  protected:
    GameManagerTest() {
        // Scenes are numbered in the order they are added, which makes Game index 2.
        world.AddScene("Menu", nullptr);
        world.AddScene("Loading", nullptr);
        world.AddScene("Game", [this](engine::World& w) { BuildGameplay(w); });
        AddManager();
        world.LoadSceneNow(2);
        Pump(4);  // the interstitial is loaded
    }
    void BuildGameplay(engine::World& w) {
        ++gameplayBuilds;
        engine::Object& intro = w.CreateObject("Intro");
        engine::Object& gameplay = w.CreateObject("Gameplay UI");
        gameplay.SetActive(false);
        engine::Object& pausePanel = w.CreateObject("Pause panel");
        pausePanel.SetActive(false);
        engine::Object& hud = w.CreateObject("HUD");
        game = w.CreateObject("Game manager").AddComponent<GameManager>();
        game->IntroGamePlay = intro;
        game->GamePlay = gameplay;
        game->PausePanel = pausePanel;
        game->GamePanel = hud;
    }
    bool Active(const engine::Ref<engine::Object>& object) { return object->ActiveSelf(); }

    GameManager* game = nullptr;
    int gameplayBuilds = 0;
};

TEST_F(GameManagerTest, TheIntroGivesWayToTheGameplayInterfaceAfter20Seconds) {
    // The constructor's 4 frames add about 0.07 s, so the clock reads about 19.57 s here and 20.57
    // s after the next run, on either side of the 20 s mark.
    RunFor(19.5f);
    EXPECT_TRUE(Active(game->IntroGamePlay));
    EXPECT_FALSE(Active(game->GamePlay));
    RunFor(1.0f);
    EXPECT_FALSE(Active(game->IntroGamePlay));
    EXPECT_TRUE(Active(game->GamePlay));
}

TEST_F(GameManagerTest, PausingTwiceStopsAndRestartsTimeWithAnAdEachTime) {
    game->PauseBtn();
    EXPECT_TRUE(game->PauseBtnBool);
    EXPECT_TRUE(Active(game->PausePanel));
    EXPECT_FALSE(Active(game->GamePanel));
    EXPECT_EQ(world.GetTime().timeScale, 0.0f);
    EXPECT_EQ(world.GetTime().fixedDeltaTime, 0.2f);
    // Read without pumping a frame: the ad is shown inside the PauseBtn call itself.
    EXPECT_EQ(InterstitialsShown(), 1);

    Pump(3);  // the SDK still answers while the game stands still: the next ad loads
    game->PauseBtn();
    EXPECT_FALSE(game->PauseBtnBool);
    EXPECT_FALSE(Active(game->PausePanel));
    EXPECT_TRUE(Active(game->GamePanel));
    EXPECT_EQ(world.GetTime().timeScale, 1.0f);
    EXPECT_EQ(world.GetTime().fixedDeltaTime, 0.2f) << "not set back to 0.02";
    EXPECT_EQ(InterstitialsShown(), 2);
    EXPECT_EQ(InterstitialsRequested(), 2);
}

TEST_F(GameManagerTest, APauseDuringTheIntroHoldsItOnScreen) {
    RunFor(10.0f);
    game->PauseBtn();
    // At time scale 0 these 60 s add nothing to the intro. It resumes from about 10.07 s, reaches
    // 19.57 s after the next 9.5 s, and passes 20 s in the last run.
    RunFor(60.0f);
    EXPECT_TRUE(Active(game->IntroGamePlay)) << "the intro counts game time";
    game->PauseBtn();
    RunFor(9.5f);
    EXPECT_TRUE(Active(game->IntroGamePlay));
    RunFor(1.0f);
    EXPECT_TRUE(Active(game->GamePlay));
}

TEST_F(GameManagerTest, RespawnLoadsAFreshGameplaySceneWithAnAd) {
    // The Ref turns null once its object is destroyed, which proves the old manager went away; the
    // plain pointer game is simply overwritten by the rebuild.
    engine::Ref<GameManager> before = game;
    game->Respawn();
    EXPECT_EQ(InterstitialsShown(), 1);
    Pump(1);
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(world.ActiveSceneIndex(), 2);
    EXPECT_EQ(gameplayBuilds, 2);
    EXPECT_TRUE(Active(game->IntroGamePlay)) << "the intro plays again";
    EXPECT_FALSE(game->PauseBtnBool);
}

TEST_F(GameManagerTest, RespawnWhilePausedLeavesTheTimeScaleAsItIs) {
    game->PauseBtn();
    game->Respawn();
    Pump(1);
    // Time scale belongs to the world, not the scene, so the 0 set by the pause survives the
    // reload while the new manager's flag starts false.
    EXPECT_EQ(world.GetTime().timeScale, 0.0f);
    EXPECT_FALSE(game->PauseBtnBool) << "a fresh scene starts unpaused as far as the flag goes";
}

TEST_F(GameManagerTest, SHowAdsOnlyRequestsAnInterstitial) {
    game->SHowAds();
    EXPECT_EQ(InterstitialsRequested(), 1);
    EXPECT_EQ(InterstitialsShown(), 1);
    EXPECT_EQ(world.GetTime().timeScale, 1.0f);
    EXPECT_FALSE(world.HasPendingSceneLoad());
}

TEST_F(GameManagerTest, WithoutAnAdManagerEveryActionStillHappens) {
    // Destroying the manager's object leaves no live Instance to take the ad requests.
    world.DestroyImmediate(ApplovinMaxManager::Instance->GetObject());
    game->PauseBtn();
    EXPECT_EQ(world.GetTime().timeScale, 0.0f);
    game->SHowAds();
    game->Respawn();
    EXPECT_TRUE(world.HasPendingSceneLoad());
}

TEST_F(GameManagerTest, EmptyPanelReferencesAreSkipped) {
    game->PausePanel = nullptr;
    game->GamePanel = nullptr;
    game->PauseBtn();
    EXPECT_EQ(world.GetTime().timeScale, 0.0f);
}

}  // namespace
