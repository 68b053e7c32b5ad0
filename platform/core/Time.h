#pragma once
// The engine's clock: game time, frame time, time scale and the fixed step.

#include <cstdint>

namespace engine {

struct Time {
    double time = 0.0;  // game time, seconds, scaled
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;  // this frame's scaled length
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;  // length of one fixed step
    double fixedTime = 0.0;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are cut to this, so physics cannot spiral
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;

    // Inside a fixed step the frame's time step is the fixed step, as physics code expects.
    float DeltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace engine
