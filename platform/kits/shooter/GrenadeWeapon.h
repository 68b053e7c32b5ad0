#pragma once
// The shooter kit's grenade in the hand: the weapon the grenade slot shows. Its shot throws a copy
// of its grenade template from the weapon's position and rotation, pushed forward, and uses up one
// of the inventory's "Grenade" items; it loads no magazine.

#include "platform/kits/shooter/Weapon.h"

namespace engine {
class Object;
}

namespace shooter {

class GrenadeWeapon : public Weapon {
  public:
    GrenadeWeapon();

    // The grenade thrown: a template carrying a rigid body (and usually a Grenade).
    engine::Ref<engine::Object> grenadeTemplate;
    // Impulse given to the thrown copy along its forward axis.
    float throwForce = 12.0f;

  protected:
    void Fire() override;
};

}  // namespace shooter
