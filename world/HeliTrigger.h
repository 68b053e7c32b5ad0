#pragma once
// Starts a helicopter's animation the first time the player enters this trigger volume: the scene
// leaves the helicopter's animator off until then, and nothing switches it off again.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

class HeliTrigger : public engine::Component {
  public:
    engine::Ref<engine::Animator> heliAnimator;

    void OnTriggerEnter(engine::Collider& other) override;
};
