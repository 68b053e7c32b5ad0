#pragma once
// The shooter kit's weapon sway: sits on the weapon holder under the player's camera and lets the
// weapons lag a little behind the look, easing back to rest. The weapon slots find the holder
// through it. It follows the player controller's look input, so it rests while the inventory window
// is open.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace shooter {

class PlayerController;

class WeaponSway : public engine::Component {
  public:
    // Offset per unit of look input, its limit either way, and how fast the holder eases (per second).
    float amount = 0.02f;
    float maxAmount = 0.06f;
    float smoothAmount = 6.0f;
    // Whose look the holder follows; the controller above it when not set.
    engine::Ref<PlayerController> controller;

    void OnCreate() override;
    void OnTick() override;

  private:
    engine::Vec3 rest_{0.0f};
};

}  // namespace shooter
