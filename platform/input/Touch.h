#pragma once
// One finger on the touch screen as seen in this frame.

#include "platform/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       // screen units, origin bottom-left
    Vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
