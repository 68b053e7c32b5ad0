#pragma once
// A helicopter rotor: spins its object about its own up axis at a steady rate of game time, so it
// stands still while the game is paused.

#include "platform/core/Component.h"

class HeliRotor : public engine::Component {
  public:
    // Degrees per second of game time.
    float speed = 360.0f;

    void OnTick() override;
};
