/*
 * Each drag overwrites the shared look with its own scaled delta and raises a flag; the late tick
 * zeroes the look if no drag raised it, then lowers the flag for the next frame.
 */
#include "platform/kits/shooter/TouchLookPanel.h"

#include "player/InputManager.h"

namespace shooter {

void TouchLookPanel::OnDrag(engine::PointerEvent& event) {
    InputManager::touchPanelLook = event.delta * sensitivity;
    movedThisFrame_ = true;
}

void TouchLookPanel::OnPointerUp(engine::PointerEvent& /*event*/) {
    InputManager::touchPanelLook = engine::Vec2{0.0f};
}

void TouchLookPanel::OnLateTick() {
    if (!movedThisFrame_) {
        InputManager::touchPanelLook = engine::Vec2{0.0f};
    }
    movedThisFrame_ = false;
}

void TouchLookPanel::OnDisable() {
    InputManager::touchPanelLook = engine::Vec2{0.0f};
    movedThisFrame_ = false;
}

}  // namespace shooter
