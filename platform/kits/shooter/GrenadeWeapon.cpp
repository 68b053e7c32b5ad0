/*
 * Throwing replaces the weapon's shot: Fire copies the template at the hand, pushes the copy and
 * takes one grenade from the inventory. Any harm is left to the thrown object, so this weapon's
 * own damage is zero.
 */
#include "platform/kits/shooter/GrenadeWeapon.h"

#include "inventory/BkFPSInventoryExtended.h"
#include "inventory/BkInventory.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/media/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace shooter {

GrenadeWeapon::GrenadeWeapon() {
    usesAmmo = false;
    fireMode = FireMode::Single;
    fireInterval = 1.0f;
    damage = 0.0f;
}

void GrenadeWeapon::Fire() {
    const engine::Object* model = grenadeTemplate.Get();
    // Leaving before the sound, animation and inventory steps means a missing template costs no
    // grenade.
    if (model == nullptr) {
        return;
    }
    PlayClip(shotSound);
    if (engine::Animator* anim = animator.Get()) {
        anim->SetTrigger("Throw");
    }
    const engine::Object& hand = GetObject();
    engine::Object& thrown = GetWorld().Instantiate(*model, hand.Position(), hand.Rotation());
    if (auto* body = thrown.GetComponent<engine::Rigidbody>()) {
        // An impulse changes speed by force over mass, so 12 on a body of mass 2 adds 6 units per
        // second.
        body->AddForce(thrown.Forward() * throwForce, engine::ForceMode::Impulse);
    }
    // The grenade thrown is one fewer in the inventory.
    if (BkInventory::BkInventory* inventory = GetWorld().FindFirst<BkInventory::BkInventory>()) {
        BkInventory::BkFPSInventoryExtended::UseGrenade(*inventory);
    }
}

}  // namespace shooter
