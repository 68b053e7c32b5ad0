#pragma once
// The main menu: continuing into the game, the new-game, settings, info and about screens, quitting,
// the two volume sliders, a frame-rate readout and the graphics settings. Nearly every action also
// requests an interstitial, and one more is requested 2 seconds after the menu opens.
//
// Settings take effect at once on the objects the menu references and on the engine's quality
// settings. Only the quality level is stored, under "_qualityIndex"; the volumes start at 1 and
// 0.75 every time the menu opens.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/PostProcessProfile.h"

#include <vector>

namespace engine {
class AudioSource;
class Camera;
class Light;
class Object;
class PostProcessVolume;
class Slider;
class Text;
}  // namespace engine

class MainMenuu : public engine::Component {
  public:
    static inline constexpr const char* kQualityKey = "_qualityIndex";
    static inline constexpr float kStartAdDelay = 2.0f;

    engine::Ref<engine::Camera> MainCamera;
    // The first light's shadows follow the shadow setting.
    std::vector<engine::Ref<engine::Light>> GloabalLighting;
    engine::Ref<engine::Object> FogS;
    // Follows MasterController.
    engine::Ref<engine::AudioSource> Music;
    // Each follows MusicController.
    std::vector<engine::Ref<engine::AudioSource>> EffectController;
    engine::Ref<engine::Slider> MasterController;
    engine::Ref<engine::Slider> MusicController;
    std::vector<engine::Ref<engine::Text>> FPS;
    engine::Ref<engine::PostProcessVolume> EffectCamera;
    engine::PostProcessProfilePtr EffectProfile;
    // Shown behind the new-game panel.
    engine::PostProcessProfilePtr EffectProfileBlur;
    engine::Ref<engine::Object> MainHomePanel;
    engine::Ref<engine::Object> NewGamePanel;
    // Smoothed frame time of the frame-rate readout.
    float deltaTime = 0.0f;

    void OnStart() override;
    void OnTick() override;

    // Navigation.
    void Continue();
    void NewGame();
    void BecameFromNewGame();
    void OpenSettings();
    void OpenInfo();
    void OpenAbout();
    void Quit();

    // Settings, each taking the option index chosen in a dropdown; other indices do nothing.
    void Foliage(int CurrentFoliage);
    void SetEffects(int CurrentEffect);
    void SetTextureQualite(int TextureCurrent);
    void SetShadow(int ShadowC);
    void SetAntianiliasing(int AntiAniliasingValue);
    void SetDistanceView(int CurrentDistance);
    void SetQuality(int qualityIndex);
    void SetPostProcessing(int PosOnOf);

    static void RegisterOperations(engine::Operations<MainMenuu>& ops);

  private:
    engine::Sequence RequestAdAfterStart();
    void ShowFrameRate();
    void ApplyVolumes();
    void UseProfile(const engine::PostProcessProfilePtr& profile);
};
