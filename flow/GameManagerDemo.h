#pragma once
// Reloads the current scene when T goes down.

#include "platform/core/Component.h"

class GameManagerDemo : public engine::Component {
  public:
    void OnTick() override;
};
