#pragma once
// Drives the loading scene: reads which scene to play from the preferences ("Scene", 0 when
// absent), waits 3 seconds of game time and loads it.

#include "platform/core/Component.h"

#include <cstdint>

class LoadingScreen : public engine::Component {
  public:
    static inline constexpr float kDelay = 3.0f;

    // Build index of the scene to load.
    std::int32_t CurrentScene = 0;

    void OnStart() override;

  private:
    engine::Sequence LoadAfterDelay();
};
