/*
 * Eases the object towards the rest position stored at creation, shifted against the look input
 * and limited per axis; with no controller the input is zero.
 */
#include "platform/kits/shooter/WeaponSway.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerController.h"

#include <algorithm>

namespace shooter {

void WeaponSway::OnCreate() {
    rest_ = GetObject().LocalPosition();
    if (controller == nullptr) {
        controller = GetObject().GetComponentInParent<PlayerController>();
    }
}

void WeaponSway::OnTick() {
    const PlayerController* look = controller.Get();
    const engine::Vec2 input = look != nullptr ? look->LookInput() : engine::Vec2{0.0f};
    const engine::Vec3 target =
        rest_ + engine::Vec3{std::clamp(-input.x * amount, -maxAmount, maxAmount),
                             std::clamp(-input.y * amount, -maxAmount, maxAmount), 0.0f};
    // The upper limit stops a long frame from overshooting: 0.5 s at a smoothAmount of 6 gives 3,
    // cut to 1.
    const float t = std::clamp(GetWorld().GetTime().deltaTime * smoothAmount, 0.0f, 1.0f);
    GetObject().SetLocalPosition(engine::Lerp(GetObject().LocalPosition(), target, t));
}

}  // namespace shooter
