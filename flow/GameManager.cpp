/*
 * Waits out the intro, then swaps its object for the gameplay one, and registers the pause,
 * respawn and ad actions by name. PauseBtnBool is the state behind a pause: each press flips it,
 * and both panels and the time scale follow from it.
 */
#include "flow/GameManager.h"

#include "flow/Activation.h"
#include "flow/BuildIndex.h"
#include "flow/ApplovinMaxManager.h"
#include "platform/core/World.h"

void GameManager::OnStart() { StartSequence(PlayIntro()); }

engine::Sequence GameManager::PlayIntro() {
    // Game time: a pause during the intro holds it on screen.
    co_await engine::WaitSeconds{kIntroLength};
    SetActiveIfSet(IntroGamePlay, false);
    SetActiveIfSet(GamePlay, true);
}

void GameManager::PauseBtn() {
    // Flipped before use: from false, one press shows the pause panel, hides the game panel and
    // sets scale 0.
    PauseBtnBool = !PauseBtnBool;
    SetActiveIfSet(PausePanel, PauseBtnBool);
    SetActiveIfSet(GamePanel, !PauseBtnBool);
    engine::World& world = GetWorld();
    world.SetTimeScale(PauseBtnBool ? 0.0f : 1.0f);
    world.SetFixedDeltaTime(kPausedFixedStep);
    ApplovinMaxManager::RequestInterstitial();
}

void GameManager::Respawn() {
    GetWorld().LoadScene(BuildIndex::GameplayScene);
    ApplovinMaxManager::RequestInterstitial();
}

void GameManager::SHowAds() { ApplovinMaxManager::RequestInterstitial(); }

void GameManager::RegisterOperations(engine::Operations<GameManager>& ops) {
    ops.Add("PauseBtn", &GameManager::PauseBtn);
    ops.Add("Respawn", &GameManager::Respawn);
    ops.Add("SHowAds", &GameManager::SHowAds);
}
