/*
 * Turns a pointer position over the control's rectangle into a vector no longer than 1, publishes
 * it for player input and moves the knob to match. Pressing and dragging update it; releasing or
 * disabling the control sends zero, so no movement stays held.
 */
#include "platform/kits/shooter/TouchJoystick.h"

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "player/InputManager.h"

namespace shooter {

void TouchJoystick::OnPointerDown(engine::PointerEvent& event) { Follow(event.position); }

void TouchJoystick::OnDrag(engine::PointerEvent& event) { Follow(event.position); }

void TouchJoystick::OnPointerUp(engine::PointerEvent& /*event*/) { Set(engine::Vec2{0.0f}); }

void TouchJoystick::OnDisable() { Set(engine::Vec2{0.0f}); }

void TouchJoystick::Follow(engine::Vec2 screenPoint) {
    const engine::RectTransform* rect = GetObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const engine::RectTransform::Rect area = rect->ScreenRect();
    const engine::Vec2 reach = area.size * 0.5f * handleRange;
    if (reach.x <= 0.0f || reach.y <= 0.0f) {
        return;
    }
    // With a reach of 100, a finger 50 right of the centre gives 0.5, and one 150 away gives 1.5,
    // cut back to 1 below with its direction kept.
    engine::Vec2 v = (screenPoint - area.Center()) / reach;
    const float length = engine::Length(v);
    if (length > 1.0f) {
        v /= length;
    } else if (length < deadZone) {
        v = engine::Vec2{0.0f};
    }
    Set(v);
}

void TouchJoystick::Set(engine::Vec2 value) {
    value_ = value;
    InputManager::joystickInputVector = value;
    if (engine::RectTransform* knob = handle.Get()) {
        const engine::RectTransform* rect = GetObject().GetComponent<engine::RectTransform>();
        // The knob is placed by the rectangle's own size, while Follow measures on the screen.
        const engine::Vec2 reach = rect != nullptr ? rect->Size() * 0.5f * handleRange : engine::Vec2{0.0f};
        knob->anchoredPosition = value * reach;
    }
}

}  // namespace shooter
