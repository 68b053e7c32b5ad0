#pragma once
// The gameplay scene's flow: a 20-second intro before the gameplay interface, pause and resume,
// respawn into a fresh gameplay scene, and an interstitial requested at each of these actions.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

class GameManager : public engine::Component {
  public:
    static inline constexpr float kIntroLength = 20.0f;
    // Physics runs on this step after a pause or a resume.
    static inline constexpr float kPausedFixedStep = 0.2f;

    engine::Ref<engine::Object> IntroGamePlay;
    engine::Ref<engine::Object> GamePlay;
    engine::Ref<engine::Object> PausePanel;
    engine::Ref<engine::Object> GamePanel;
    // True while this component has the game paused.
    bool PauseBtnBool = false;

    void OnStart() override;

    void PauseBtn();
    void Respawn();
    void SHowAds();

    static void RegisterOperations(engine::Operations<GameManager>& ops);

  private:
    engine::Sequence PlayIntro();
};
