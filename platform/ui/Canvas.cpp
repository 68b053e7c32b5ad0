/*
 * Decides whether a canvas is a root by walking up its parents, and picks its size source
 * accordingly.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so the object's own rectangle never counts.
    for (const Object* p = GetObject().Parent(); p != nullptr; p = p->Parent()) {
        if (p->GetComponent<RectTransform>() != nullptr || p->GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

Vec2 Canvas::Size() const {
    if (!IsScreenSpace() || !IsRootCanvas()) {
        const RectTransform* rect = GetObject().GetComponent<RectTransform>();
        return rect != nullptr ? rect->Size() : Vec2(0.0f);
    }
    // A 1920-wide screen at factor 2 gives 960.
    return UiScreen::SizeOf(GetWorld()) / EffectiveScaleFactor();
}

}  // namespace engine
