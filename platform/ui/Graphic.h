#pragma once
// The base of every UI element that is drawn (images, texts): a tint colour and whether the element
// accepts pointer hits. An element is hit only on an active object with a RectTransform, under an
// enabled screen-space canvas.

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/LayoutValue.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
  public:
    static constexpr bool kAffectsLayout = true;

    Rgba color{1.0f, 1.0f, 1.0f, 1.0f};
    // False makes the pointer see through this element to whatever lies beneath it.
    LayoutFlag raycastTarget = true;

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
};

}  // namespace engine
