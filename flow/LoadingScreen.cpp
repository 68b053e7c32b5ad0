/*
 * Reads the target index before the wait starts, so a preference changed during the delay does not
 * alter what is loaded.
 */
#include "flow/LoadingScreen.h"

#include "flow/BuildIndex.h"
#include "platform/core/Prefs.h"
#include "platform/core/World.h"

void LoadingScreen::OnStart() {
    CurrentScene = engine::Prefs::GetInt(BuildIndex::kSceneKey, 0);
    StartSequence(LoadAfterDelay());
}

engine::Sequence LoadingScreen::LoadAfterDelay() {
    co_await engine::WaitSeconds{kDelay};
    GetWorld().LoadScene(CurrentScene);
}
