#include "npc/VisionUI.h"

#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/ui/Image.h"

namespace BraskFPS {


namespace {

// A third of the amount: the default suspicion needed to notice the player, 3, shows as full.
constexpr float kShown = 0.33f;

}  // namespace

void VisionUI::OnTick() {
    if (visionAmount > 0.0f) {
        // May end a little below zero, and stays there until a character raises it again.
        visionAmount -= GetWorld().GetTime().deltaTime;
    }
    if (engine::Image* icon = eye.Get()) {
        // An opacity outside 0 … 1 means nothing to a colour.
        icon->color = engine::Rgba{1.0f, 1.0f, 1.0f, engine::Clamp(visionAmount * kShown, 0.0f, 1.0f)};
    }
    if (engine::Image* bar = image.Get()) {
        bar->SetFillAmount(visionAmount * kShown);
    }
}

}  // namespace BraskFPS
