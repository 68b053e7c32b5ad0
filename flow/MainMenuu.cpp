/*
 * Turns menu choices into direct changes on the engine's services and on the objects the menu
 * references. The start sets both sliders, and each tick then copies their values to the audio
 * sources and refreshes the frame-rate labels. Navigation switches panels or scenes, with Continue
 * handing its target to the loading scene through the preferences. The settings, except
 * SetQuality, look their option index up in the tables below, and an index outside the table
 * changes nothing. Empty references are skipped, so a menu with some objects left unassigned still
 * runs.
 */
#include "flow/MainMenuu.h"

#include "flow/Activation.h"
#include "flow/ApplovinMaxManager.h"
#include "flow/BuildIndex.h"
#include "platform/core/Prefs.h"
#include "platform/core/World.h"
#include "platform/media/Application.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/PostProcessVolume.h"
#include "platform/media/QualitySettings.h"
#include "platform/media/RenderSettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <climits>

#include <array>
#include <optional>
#include <span>
#include <string>

namespace {
// The value a dropdown option stands for; none for an index outside the options.
template <class T>
std::optional<T> Option(std::span<const T> values, int index) {
    // The sign is tested before the cast, so the comparison with size() only sees non-negative
    // values. With three values, 0 to 2 pass, while -1 and 3 give none.
    if (index < 0 || static_cast<std::size_t>(index) >= values.size()) {
        return std::nullopt;
    }
    return values[static_cast<std::size_t>(index)];
}

// In each of these tables the position is the dropdown index, so reordering a table or the
// dropdown's options changes what a choice does. Index 0 means fog on here, but an inactive fog
// object in the next table.
constexpr std::array<bool, 2> kFogOn = {true, false};
constexpr std::array<bool, 2> kFogObjectActive = {false, true};
// That many of the largest mip levels are skipped: 1/16, 1/8 and 1/2 of full size.
constexpr std::array<int, 3> kMipLimits = {4, 3, 1};
constexpr std::array<engine::LightShadows, 2> kShadows = {engine::LightShadows::None,
                                                          engine::LightShadows::Soft};
constexpr std::array<int, 3> kAntiAliasing = {0, 2, 8};
constexpr std::array<float, 3> kViewDistances = {50.0f, 100.0f, 1000.0f};
constexpr std::array<bool, 2> kPostProcessingOn = {true, false};

// The frame rate a smoothed frame time stands for, truncated; 0 before any time has passed.
int FramesPerSecond(float smoothedFrameTime) {
    // Negated so that NaN takes this branch too, along with zero and negative times; a plain <= 0
    // test would let NaN through to the conversion below.
    if (!(smoothedFrameTime > 0.0f)) {
        return 0;
    }
    const float fps = 1.0f / smoothedFrameTime;
    // Converting a float beyond int's range is undefined, so the cap comes first. As a float
    // INT_MAX rounds up to 2147483648, which is itself too large, hence >= and not >. A frame time
    // of 0.016 gives 62.5, returned as 62.
    return fps >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(fps);
}
}  // namespace

void MainMenuu::OnStart() {
    // Through the sliders' normal change, so their handlers run.
    if (engine::Slider* master = MasterController.Get()) {
        master->SetValue(1.0f);
    }
    if (engine::Slider* music = MusicController.Get()) {
        music->SetValue(0.75f);
    }
    StartSequence(RequestAdAfterStart());
}

engine::Sequence MainMenuu::RequestAdAfterStart() {
    co_await engine::WaitSeconds{kStartAdDelay};
    ApplovinMaxManager::RequestInterstitial();
}

void MainMenuu::OnTick() {
    ShowFrameRate();
    ApplyVolumes();
}

void MainMenuu::ShowFrameRate() {
    // Moves a tenth of the way towards the latest frame time, so one slow frame barely shifts the
    // readout. With steady frames of 0.02 seconds, the value goes from 0 to 0.002, then 0.0038, so
    // the readout starts near 500 and falls towards 50.
    deltaTime += (GetWorld().GetTime().deltaTime - deltaTime) * 0.1f;
    const std::string shown = "FPS : " + std::to_string(FramesPerSecond(deltaTime));
    for (const auto& label : FPS) {
        if (engine::Text* text = label.Get()) {
            text->text = shown;
        }
    }
}

void MainMenuu::ApplyVolumes() {
    // Every frame, so that the sliders are the only source of truth.
    if (engine::AudioSource* music = Music.Get(); music != nullptr && MasterController != nullptr) {
        music->volume = MasterController->Value();
    }
    // The slider is checked once for the whole list and each source on its own, so one missing
    // source does not stop the others from following.
    if (engine::Slider* effects = MusicController.Get()) {
        for (const auto& source : EffectController) {
            if (engine::AudioSource* effect = source.Get()) {
                effect->volume = effects->Value();
            }
        }
    }
}

// --- Navigation ------------------------------------------------------------------------------------

void MainMenuu::Continue() {
    // Stored before the load, because the loading scene reads this key in its OnStart. Here 2 is
    // stored and scene 1 is loaded, which then loads scene 2 after its delay.
    engine::Prefs::SetInt(BuildIndex::kSceneKey, BuildIndex::GameplayScene);
    GetWorld().LoadScene(BuildIndex::LoadingScene);
    ApplovinMaxManager::RequestInterstitial();
}

void MainMenuu::NewGame() {
    // Profile and panels change together, and BecameFromNewGame puts all three back; a change made
    // here needs its counterpart there.
    UseProfile(EffectProfileBlur);
    SetActiveIfSet(MainHomePanel, false);
    SetActiveIfSet(NewGamePanel, true);
    ApplovinMaxManager::RequestInterstitial();
}

void MainMenuu::BecameFromNewGame() {
    UseProfile(EffectProfile);
    SetActiveIfSet(MainHomePanel, true);
    SetActiveIfSet(NewGamePanel, false);
}

// Only requests the ad; unlike NewGame, it switches no panel.
void MainMenuu::OpenSettings() { ApplovinMaxManager::RequestInterstitial(); }

void MainMenuu::OpenInfo() { ApplovinMaxManager::RequestInterstitial(); }

void MainMenuu::OpenAbout() {
    // The game has no about page yet: the link is empty and opens nothing.
    GetWorld().Service<engine::Application>().OpenURL("");
    ApplovinMaxManager::RequestInterstitial();
}

void MainMenuu::Quit() {
    GetWorld().Service<engine::Application>().Quit();
    ApplovinMaxManager::RequestInterstitial();
}

void MainMenuu::UseProfile(const engine::PostProcessProfilePtr& profile) {
    if (engine::PostProcessVolume* volume = EffectCamera.Get()) {
        volume->profile = profile;
    }
}

// --- Settings --------------------------------------------------------------------------------------

void MainMenuu::Foliage(int CurrentFoliage) {
    // The condition tests whether the index had a value, not the value itself: index 1 enters the
    // branch and turns fog off through *on.
    if (auto on = Option<bool>(kFogOn, CurrentFoliage)) {
        GetWorld().Service<engine::RenderSettings>().fog = *on;
    }
}

void MainMenuu::SetEffects(int CurrentEffect) {
    if (auto active = Option<bool>(kFogObjectActive, CurrentEffect)) {
        SetActiveIfSet(FogS, *active);
    }
}

void MainMenuu::SetTextureQualite(int TextureCurrent) {
    // Each level skipped halves both sides: index 0 gives limit 4, so a 1024-texel side is used at
    // 64, while index 2 gives limit 1 and 512.
    if (auto limit = Option<int>(kMipLimits, TextureCurrent)) {
        GetWorld().Service<engine::QualitySettings>().SetGlobalTextureMipmapLimit(*limit);
    }
}

void MainMenuu::SetShadow(int ShadowC) {
    auto shadows = Option<engine::LightShadows>(kShadows, ShadowC);
    // The empty test must come before front(), which is undefined on an empty vector.
    if (shadows && !GloabalLighting.empty()) {
        if (engine::Light* light = GloabalLighting.front().Get()) {
            light->shadows = *shadows;
        }
    }
}

void MainMenuu::SetAntianiliasing(int AntiAniliasingValue) {
    if (auto samples = Option<int>(kAntiAliasing, AntiAniliasingValue)) {
        GetWorld().Service<engine::QualitySettings>().SetAntiAliasing(*samples);
    }
}

void MainMenuu::SetDistanceView(int CurrentDistance) {
    auto distance = Option<float>(kViewDistances, CurrentDistance);
    // Index 0 brings the far plane in to 50, so geometry beyond that is not drawn; index 2 moves
    // it out to 1000.
    if (engine::Camera* camera = MainCamera.Get(); distance && camera != nullptr) {
        camera->farClipPlane = *distance;
    }
}

void MainMenuu::SetQuality(int qualityIndex) {
    // No table here: the index is itself the engine's quality level, and the same number is
    // stored.
    GetWorld().Service<engine::QualitySettings>().SetQualityLevel(qualityIndex, true);
    engine::Prefs::SetInt(kQualityKey, qualityIndex);
}

void MainMenuu::SetPostProcessing(int PosOnOf) {
    auto on = Option<bool>(kPostProcessingOn, PosOnOf);
    if (engine::PostProcessVolume* volume = EffectCamera.Get(); on && volume != nullptr) {
        // Switches only the volume; the profile chosen by UseProfile stays assigned and applies
        // again once index 0 enables the volume.
        volume->SetEnabled(*on);
    }
}

void MainMenuu::RegisterOperations(engine::Operations<MainMenuu>& ops) {
    ops.Add("Continue", &MainMenuu::Continue);
    ops.Add("NewGame", &MainMenuu::NewGame);
    ops.Add("BecameFromNewGame", &MainMenuu::BecameFromNewGame);
    ops.Add("OpenSettings", &MainMenuu::OpenSettings);
    ops.Add("OpenInfo", &MainMenuu::OpenInfo);
    ops.Add("OpenAbout", &MainMenuu::OpenAbout);
    ops.Add("Quit", &MainMenuu::Quit);
}
