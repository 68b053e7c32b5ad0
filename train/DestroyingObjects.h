#pragma once
// Removes the object it sits on a set time after that object came into play: for spawned effects
// and debris, so that they do not pile up.

#include "platform/core/Component.h"

class DestroyingObjects : public engine::Component {
  public:
    // Seconds of game time from the component's start; 0 (or less) removes it at the next frame.
    float waitingTime = 0.0f;

    void OnStart() override;

  private:
    engine::Sequence RemoveLater();
};
