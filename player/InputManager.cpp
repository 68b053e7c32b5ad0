/*
 * Moves the shared movement axes part of the way towards the input axes on each tick.
 */
#include "player/InputManager.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

#include <algorithm>

void InputManager::OnCreate() { useMobileInput = _useMobileInput; }

void InputManager::OnTick() {
    const engine::Input& input = GetWorld().Service<engine::Input>();
    // Capped at 1 so a long frame cannot overshoot: 0.02 s gives 0.1, 0.3 s gives 1.
    const float t = std::clamp(GetWorld().GetTime().deltaTime * playerBodyMovementSmoothness, 0.0f, 1.0f);
    horizontalFactor += (input.GetAxis("Horizontal") - horizontalFactor) * t;
    verticalFactor += (input.GetAxis("Vertical") - verticalFactor) * t;
}

bool InputManager::IsRunning() const {
    const auto* input = GetWorld().FindService<engine::Input>();
    return input != nullptr && input->GetKey(Run);
}
