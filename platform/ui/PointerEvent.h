#pragma once
// What a pointer handler is told: where the pointer is, which button, how many quick presses in a
// row, what lies under the pointer now, and which press and drag this event belongs to. Handlers
// may keep a copy (a dragged widget follows the latest drag event).

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

#include <vector>

namespace engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEvent {
    // -1 for the mouse; a touch's finger id otherwise.
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    // Screen units, origin bottom-left, y up.
    Vec2 position{0.0f};
    // Pointer motion since the previous frame.
    Vec2 delta{0.0f};
    Vec2 pressPosition{0.0f};
    // 1 for a single press, 2 for a double press on the same element, and so on.
    int clickCount = 0;
    // Unscaled time of the latest press.
    double clickTime = 0.0;
    bool dragging = false;
    // The topmost element under the pointer that accepts hits, at the moment of this event; none
    // over empty space.
    Ref<Object> objectUnderPointer;
    // The element under the pointer and all its ancestors, innermost first.
    std::vector<Ref<Object>> hovered;
    // The object that took the press (the nearest with a click or press handler), and the one
    // that takes the drag.
    Ref<Object> pointerPress;
    Ref<Object> pointerDrag;
};

}  // namespace engine
