#pragma once
// The shooter kit's touch look area: dragging a finger across it turns the view. Each frame's drag
// motion, scaled by the sensitivity, goes to the input settings' shared touch look value, which is
// back to zero in any frame without motion.

#include "platform/core/Component.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerUpHandler.h"

namespace shooter {

class TouchLookPanel : public engine::Component, public engine::DragHandler, public engine::PointerUpHandler {
  public:
    float sensitivity = 1.0f;

    void OnDrag(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    // After everything has read this frame's look: a frame without a drag reads no motion.
    void OnLateTick() override;
    void OnDisable() override;

  private:
    bool movedThisFrame_ = false;
};

}  // namespace shooter
