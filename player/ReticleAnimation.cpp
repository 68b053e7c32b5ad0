/*
 * Drives four crosshair images through their layout positions. Each tick eases them one step
 * towards rest, and a raised shot flag then overrides that step with the full spread. The flag is
 * class-wide, so the first instance to tick after a shot takes it and clears it.
 */
#include "player/ReticleAnimation.h"

#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace {

engine::RectTransform* RectOf(const engine::Ref<engine::Image>& part) {
    const engine::Image* image = part.Get();
    return image != nullptr ? image->GetRectTransform() : nullptr;
}

// Eases one coordinate of the part's layout position towards `rest`.
void EaseTowards(const engine::Ref<engine::Image>& part, int axis, float rest, float t) {
    if (engine::RectTransform* rect = RectOf(part)) {
        engine::Vec2 position = rect->anchoredPosition;
        position[axis] += (rest - position[axis]) * t;
        rect->anchoredPosition = position;
    }
}

void PlaceAt(const engine::Ref<engine::Image>& part, engine::Vec2 position) {
    if (engine::RectTransform* rect = RectOf(part)) {
        rect->anchoredPosition = position;
    }
}

}  // namespace

void ReticleAnimation::OnTick() {
    // The clamp keeps a long frame from overshooting: at coolSpeed 8 a 0.05 s frame gives 0.4,
    // easing 60 to 52, and 0.125 s or more lands on rest.
    const float t = std::clamp(GetWorld().GetTime().deltaTime * coolSpeed, 0.0f, 1.0f);
    EaseTowards(top, 1, startPosValue, t);
    EaseTowards(bottom, 1, -startPosValue, t);
    EaseTowards(left, 0, -startPosValue, t);
    EaseTowards(right, 0, startPosValue, t);
    if (shot) {
        PlaceAt(top, {0.0f, shiftAmount});
        PlaceAt(bottom, {0.0f, -shiftAmount});
        PlaceAt(left, {-shiftAmount, 0.0f});
        PlaceAt(right, {shiftAmount, 0.0f});
        shot = false;
    }
}
