#include "train/ContainerAnimation.h"

#include "flow/ApplovinMaxManager.h"
#include "platform/core/Object.h"
#include "platform/media/Animator.h"

namespace {

// Seconds of the opening before the interface panel comes in.
constexpr float kPanelDelay = 18.0f;

}  // namespace

void ContainerAnimation::OnStart() { StartSequence(BringInPanel()); }

engine::Sequence ContainerAnimation::BringInPanel() {
    // Ends unplayed if the opening is hidden (skipped) first: the sequence belongs to its object.
    co_await engine::WaitSeconds{kPanelDelay};
    if (engine::Animator* panel = UI.Get()) {
        panel->Play("ComePanel");
    }
}

void ContainerAnimation::SkipThis() {
    if (engine::Object* gameplay = GamePlay.Get()) {
        gameplay->SetActive(true);
    }
    GetObject().SetActive(false);
    ApplovinMaxManager::RequestInterstitial();
}

void ContainerAnimation::RegisterOperations(engine::Operations<ContainerAnimation>& ops) {
    ops.Add("SkipThis", &ContainerAnimation::SkipThis);
}
