/*
 * Exercises MainMenuu with the sliders, lights, camera, audio sources and panels that the
 * fixture's constructor wires into its fields. GoogleTest builds a fresh fixture for each test, so
 * that wiring is the common start; a test then calls menu methods directly or pumps frames so that
 * the menu's own tick can act. Ads are mostly counted as differences against an earlier reading,
 * because the menu brings up a start ad by itself two seconds in. The tests of the quality level
 * reload the prefs, so they see what was stored and not what was merely held in memory.
 */
#include "flow/MainMenuu.h"
#include "platform/media/Application.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/PostProcessVolume.h"
#include "platform/media/QualitySettings.h"
#include "platform/media/RenderSettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/flow/FlowFixture.h"

#include <functional>

namespace {

class MainMenuuTest : public FlowTest {
  protected:
    MainMenuuTest() {
        // The order of these calls fixes the build indices the tests rely on: Menu is 0, Loading
        // is 1 and Game is 2.
        world.AddScene("Menu", nullptr);
        world.AddScene("Loading", nullptr);
        world.AddScene("Game", nullptr);
        world.LoadSceneNow(0);
        AddManager();
        engine::Object& object = world.CreateObject("Main menu");
        menu = object.AddComponent<MainMenuu>();
        menu->MainCamera = world.CreateObject("Camera").AddComponent<engine::Camera>();
        menu->GloabalLighting = {world.CreateObject("Sun").AddComponent<engine::Light>(),
                                 world.CreateObject("Lamp").AddComponent<engine::Light>()};
        menu->FogS = world.CreateObject("Fog");
        menu->Music = world.CreateObject("Music").AddComponent<engine::AudioSource>();
        menu->EffectController = {world.CreateObject("Click").AddComponent<engine::AudioSource>(),
                                  world.CreateObject("Swoosh").AddComponent<engine::AudioSource>()};
        menu->MasterController = world.CreateObject("Master").AddComponent<engine::Slider>();
        // Go by the behaviour here, not the field's name: this slider drives the EffectController
        // sources, while MasterController drives Music. VolumesFollowTheSlidersEveryFrame sets it
        // to 0.4 and expects 0.4 from both effect sources.
        menu->MusicController = world.CreateObject("Effects").AddComponent<engine::Slider>();
        menu->FPS = {world.CreateObject("FPS 1").AddComponent<engine::Text>(),
                     world.CreateObject("FPS 2").AddComponent<engine::Text>()};
        menu->EffectCamera = world.CreateObject("Volume").AddComponent<engine::PostProcessVolume>();
        menu->EffectProfile = engine::PostProcessProfile::Make("Normal");
        menu->EffectProfileBlur = engine::PostProcessProfile::Make("Blur");
        // Starting on the normal profile makes the switch to the blur profile in the NewGame test
        // a real change, and gives BecameFromNewGame a profile to return to.
        menu->EffectCamera->profile = menu->EffectProfile;
        menu->MainHomePanel = world.CreateObject("Home");
        menu->NewGamePanel = world.CreateObject("New game");
        menu->NewGamePanel->SetActive(false);
        // Attached before the first frame, so the value the menu gives the slider on opening is
        // already counted.
        menu->MasterController->onValueChanged.AddListener([this] { ++masterChanges; });
    }
    // Past the 2-second start ad, with the next interstitial loaded.
    void Settle() {
        RunFor(2.5f);
        // Read after the wait, so that requests made while the menu opens do not count towards
        // AdsSinceSettle.
        requestedBefore = InterstitialsRequested();
    }
    // Needs a baseline from Settle, or from a later assignment to requestedBefore. With the
    // initial 0 it would return the number of requests since the start of the test.
    int AdsSinceSettle() { return InterstitialsRequested() - requestedBefore; }

    MainMenuu* menu = nullptr;
    int masterChanges = 0;
    int requestedBefore = 0;
};

TEST_F(MainMenuuTest, OpeningSetsTheSlidersAndRequestsAnAdTwoSecondsLater) {
    Pump(1);
    EXPECT_EQ(menu->MasterController->Value(), 1.0f);
    EXPECT_EQ(menu->MusicController->Value(), 0.75f);
    EXPECT_EQ(masterChanges, 1) << "through the slider's normal change";
    // One frame and 1.8 s stay short of the two seconds; the further 0.4 s below brings the total
    // past 2.2 s. The two checks so bracket the moment at which the ad appears.
    RunFor(1.8f);
    EXPECT_EQ(InterstitialsShown(), 0);
    RunFor(0.4f);
    EXPECT_EQ(InterstitialsShown(), 1);
}

// The menu copies the slider values to the sources in its tick, so a volume written from elsewhere
// lasts only until the next frame: the 0.9 set below reads 0.2 after one Pump.
TEST_F(MainMenuuTest, VolumesFollowTheSlidersEveryFrame) {
    Pump(1);
    EXPECT_EQ(menu->Music->volume, 1.0f);
    // Looking at the second source shows that the whole list is driven and not just its first
    // entry.
    EXPECT_EQ(menu->EffectController[1]->volume, 0.75f);
    menu->MasterController->SetValue(0.2f);
    menu->MusicController->SetValue(0.4f);
    menu->Music->volume = 0.9f;  // set elsewhere: overruled
    Pump(1);
    EXPECT_EQ(menu->Music->volume, 0.2f);
    EXPECT_EQ(menu->EffectController[0]->volume, 0.4f);
    EXPECT_EQ(menu->EffectController[1]->volume, 0.4f);
}

// The readout is one divided by a smoothed frame time. With frames of 0.02 s it settles at 1 /
// 0.02 = 50, but the average grows from 0 and is too small at first, so the early readings lie
// above 50 and come down to it.
TEST_F(MainMenuuTest, TheFrameRateReadoutClimbsToASteadyRate) {
    Pump(1, 0.02f);
    const std::string first = menu->FPS[0]->text;
    ASSERT_TRUE(first.starts_with("FPS : "));
    // The prefix "FPS : " has six characters, so the number starts at index 6. The ASSERT before
    // it ends the test on a text of another shape, before substr or stoi could throw.
    EXPECT_GT(std::stoi(first.substr(6)), 50) << "the average starts from 0";
    Pump(300, 0.02f);
    EXPECT_EQ(menu->FPS[0]->text, "FPS : 50");
    EXPECT_EQ(menu->FPS[1]->text, "FPS : 50");
}

TEST_F(MainMenuuTest, AReadoutWithNoTimePassedShowsZero) {
    // At time scale 0 the frame time is 0 and the average never leaves 0, so there is nothing to
    // divide by; the readout has to give 0 instead of an infinite rate.
    world.SetTimeScale(0.0f);
    Pump(3);
    EXPECT_EQ(menu->FPS[0]->text, "FPS : 0");
}

TEST_F(MainMenuuTest, NavigationAndItsAds) {
    Settle();
    struct Case {
        const char* name;
        std::function<void()> act;
        int ads;
    };
    engine::Application& app = world.Service<engine::Application>();
    // The rows run in order on the same menu. The last row shows that BecameFromNewGame brings no
    // ad, so the single ad of the row before it belongs to NewGame.
    const Case cases[] = {
        {"OpenSettings", [&] { menu->OpenSettings(); }, 1},
        {"OpenInfo", [&] { menu->OpenInfo(); }, 1},
        {"OpenAbout", [&] { menu->OpenAbout(); }, 1},
        {"Quit", [&] { menu->Quit(); }, 1},
        {"NewGame then BecameFromNewGame", [&] { menu->NewGame(), menu->BecameFromNewGame(); }, 1},
        {"BecameFromNewGame", [&] { menu->BecameFromNewGame(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int shown = InterstitialsShown();
        c.act();
        EXPECT_EQ(AdsSinceSettle(), c.ads);
        EXPECT_EQ(InterstitialsShown() - shown, c.ads) << "a loaded ad is shown";
        Pump(3);  // the next ad loads
        // Moving the baseline after each row makes AdsSinceSettle measure one action at a time.
        requestedBefore = InterstitialsRequested();
    }
    // These are totals over the whole table: one of the actions opens an address once, and one
    // files a quit request.
    EXPECT_EQ(app.OpenedUrls(), std::vector<std::string>{""});
    EXPECT_EQ(app.QuitRequests(), 1);
}

TEST_F(MainMenuuTest, NewGameBlursAndShowsItsPanelUntilBecameFromNewGame) {
    // No frame is pumped in this test, so the profile and both panels must switch inside the calls
    // themselves and not in a later tick.
    menu->NewGame();
    EXPECT_EQ(menu->EffectCamera->profile, menu->EffectProfileBlur);
    EXPECT_FALSE(menu->MainHomePanel->ActiveSelf());
    EXPECT_TRUE(menu->NewGamePanel->ActiveSelf());
    menu->BecameFromNewGame();
    EXPECT_EQ(menu->EffectCamera->profile, menu->EffectProfile);
    EXPECT_TRUE(menu->MainHomePanel->ActiveSelf());
    EXPECT_FALSE(menu->NewGamePanel->ActiveSelf());
}

TEST_F(MainMenuuTest, ContinueStoresTheGameplaySceneAndLoadsTheLoadingScene) {
    Settle();
    menu->Continue();
    // The stored scene and the ad are visible as soon as the call returns, while the active scene
    // is looked at one frame later. The stored 2 is the Game scene; the scene loaded now is 1, the
    // loading scene.
    EXPECT_EQ(engine::Prefs::GetInt("Scene"), 2);
    EXPECT_EQ(AdsSinceSettle(), 1);
    Pump(1);
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
}

TEST_F(MainMenuuTest, GraphicsSettingsByOptionIndex) {
    engine::RenderSettings& render = world.Service<engine::RenderSettings>();
    engine::QualitySettings& quality = world.Service<engine::QualitySettings>();
    struct Case {
        const char* name;
        std::function<void()> act;
        // A predicate instead of an expected value, because the options end up in different
        // places: render settings, quality settings, lights, the camera or the post-process
        // volume.
        std::function<bool()> holds;
    };
    // The rows share one menu and run in order, so several of them undo an earlier one: Foliage(1)
    // clears the fog that Foliage(0) set, SetShadow(0) follows SetShadow(1), and
    // SetPostProcessing(0) enables the volume again. Reordering them can turn a tested change into
    // a value that was there already.
    const Case cases[] = {
        {"Foliage(0)", [&] { menu->Foliage(0); }, [&] { return render.fog; }},
        {"Foliage(1)", [&] { menu->Foliage(1); }, [&] { return !render.fog; }},
        {"Foliage(2)", [&] { menu->Foliage(2); }, [&] { return !render.fog; }},
        {"SetEffects(0)", [&] { menu->SetEffects(0); }, [&] { return !menu->FogS->ActiveSelf(); }},
        {"SetEffects(1)", [&] { menu->SetEffects(1); }, [&] { return menu->FogS->ActiveSelf(); }},
        {"SetEffects(-1)", [&] { menu->SetEffects(-1); }, [&] { return menu->FogS->ActiveSelf(); }},
        {"SetTextureQualite(0)", [&] { menu->SetTextureQualite(0); },
         [&] { return quality.GlobalTextureMipmapLimit() == 4; }},
        {"SetTextureQualite(1)", [&] { menu->SetTextureQualite(1); },
         [&] { return quality.GlobalTextureMipmapLimit() == 3; }},
        {"SetTextureQualite(2)", [&] { menu->SetTextureQualite(2); },
         [&] { return quality.GlobalTextureMipmapLimit() == 1; }},
        {"SetTextureQualite(3)", [&] { menu->SetTextureQualite(3); },
         [&] { return quality.GlobalTextureMipmapLimit() == 1; }},
        {"SetShadow(1)", [&] { menu->SetShadow(1); },
         [&] {
             // Only the first light of the list gets soft shadows; the second stays without, even
             // with the option on.
             return menu->GloabalLighting[0]->shadows == engine::LightShadows::Soft &&
                    menu->GloabalLighting[1]->shadows == engine::LightShadows::None;
         }},
        {"SetShadow(0)", [&] { menu->SetShadow(0); },
         [&] { return menu->GloabalLighting[0]->shadows == engine::LightShadows::None; }},
        {"SetAntianiliasing(1)", [&] { menu->SetAntianiliasing(1); },
         [&] { return quality.AntiAliasing() == 2; }},
        {"SetAntianiliasing(2)", [&] { menu->SetAntianiliasing(2); },
         [&] { return quality.AntiAliasing() == 8; }},
        {"SetAntianiliasing(0)", [&] { menu->SetAntianiliasing(0); },
         [&] { return quality.AntiAliasing() == 0; }},
        {"SetDistanceView(0)", [&] { menu->SetDistanceView(0); },
         [&] { return menu->MainCamera->farClipPlane == 50.0f; }},
        {"SetDistanceView(1)", [&] { menu->SetDistanceView(1); },
         [&] { return menu->MainCamera->farClipPlane == 100.0f; }},
        {"SetDistanceView(2)", [&] { menu->SetDistanceView(2); },
         [&] { return menu->MainCamera->farClipPlane == 1000.0f; }},
        {"SetPostProcessing(1)", [&] { menu->SetPostProcessing(1); },
         [&] { return !menu->EffectCamera->IsEnabled(); }},
        {"SetPostProcessing(0)", [&] { menu->SetPostProcessing(0); },
         [&] { return menu->EffectCamera->IsEnabled(); }},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_TRUE(c.holds()) << c.name;
    }
}

TEST_F(MainMenuuTest, TheShadowSettingWithNoLightsDoesNothing) {
    // Two kinds of missing light are tried: an empty list, and a list whose first entry is null.
    // Nothing is expected afterwards, so the test passes when both calls return.
    menu->GloabalLighting.clear();
    menu->SetShadow(1);
    menu->GloabalLighting = {nullptr};
    menu->SetShadow(1);
}

TEST_F(MainMenuuTest, TheQualityLevelIsAppliedAndStoredAcrossARestart) {
    menu->SetQuality(1);
    EXPECT_EQ(world.Service<engine::QualitySettings>().GetQualityLevel(), 1);
    // Calling back() on an empty list is undefined, so the test has to end here if no level was
    // requested.
    ASSERT_FALSE(world.Service<engine::QualitySettings>().LevelRequests().empty());
    EXPECT_TRUE(world.Service<engine::QualitySettings>().LevelRequests().back().applyExpensiveChanges);
    engine::Prefs::Reload();  // as a fresh start reads the file again
    // The default of -1 differs from the level stored, so a missing key cannot pass for a hit.
    EXPECT_EQ(engine::Prefs::GetInt("_qualityIndex", -1), 1);
}

TEST_F(MainMenuuTest, ACorruptedPrefsFileStillLetsTheMenuStoreItsSettings) {
    // The text breaks off inside a key, so it cannot be parsed as a whole.
    ASSERT_TRUE(engine::Files::WriteText(engine::Prefs::kFileName, "{\"Scene\": 2, \"_qualityIn"));
    engine::Prefs::Reload();
    menu->SetQuality(3);
    EXPECT_TRUE(LoggedMalformedPrefs());
    menu->Continue();
    // The level is stored after the failed parse and the scene after that. Finding both after
    // another reload shows that the file is readable again and that the second write kept the
    // first.
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("_qualityIndex", -1), 3);
    EXPECT_EQ(engine::Prefs::GetInt("Scene", -1), 2);
}

}  // namespace
