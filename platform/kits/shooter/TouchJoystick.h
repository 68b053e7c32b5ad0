#pragma once
// The shooter kit's on-screen movement joystick: pressing and dragging on it moves its knob and
// writes the offset from its centre, as a vector of length at most 1, to the input settings' shared
// joystick value; letting go (or hiding it) centres it again.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"

namespace engine {
class RectTransform;
}

namespace shooter {

class TouchJoystick : public engine::Component,
                      public engine::PointerDownHandler,
                      public engine::DragHandler,
                      public engine::PointerUpHandler {
  public:
    // The knob, laid out from the joystick's centre.
    engine::Ref<engine::RectTransform> handle;
    // How far the knob travels, as a fraction of the joystick's half size; a full deflection there.
    float handleRange = 1.0f;
    // Deflections shorter than this count as centred.
    float deadZone = 0.0f;

    engine::Vec2 Value() const { return value_; }

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnDisable() override;

  private:
    void Follow(engine::Vec2 screenPoint);
    void Set(engine::Vec2 value);

    engine::Vec2 value_{0.0f};
};

}  // namespace shooter
