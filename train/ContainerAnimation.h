#pragma once
// The opening shown as the gameplay scene starts. Eighteen seconds in (game time) it brings in the
// interface panel's "ComePanel" animation, unless the opening has been hidden by then. SkipThis,
// bound to the skip button, ends the opening at once: the gameplay object is shown, the opening
// hidden and a full-screen ad requested.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

class ContainerAnimation : public engine::Component {
  public:
    engine::Ref<engine::Object> GamePlay;
    // The interface panel's animator.
    engine::Ref<engine::Animator> UI;

    void OnStart() override;

    void SkipThis();

    static void RegisterOperations(engine::Operations<ContainerAnimation>& ops);

  private:
    engine::Sequence BringInPanel();
};
