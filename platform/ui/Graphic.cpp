/*
 * Finds a graphic's rectangle on its own object and its canvas by a parent search, afresh on each
 * call.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetObject().GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return GetObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
