#pragma once
// Receives the footstep event that the characters' animation clips raise, so that it finds a
// receiver; footsteps make no sound here.

#include "platform/core/Component.h"

class EmptyAnimationEventFix : public engine::Component {
  public:
    // Raised by animation clips; does nothing.
    void PlayFootstep() {}

    static void RegisterOperations(engine::Operations<EmptyAnimationEventFix>& ops);
};
