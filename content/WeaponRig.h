#pragma once
// The player rig's eyes and hands as a designer would set them up: the camera holder and main
// camera at eye height, the weapon holder under the camera with its lowering animator, the rifle,
// the pistol and the grenade in the hand waiting there inactive, the thrown grenade's template, and
// the weapon slots on the player, fed by the inventory's holsters.

namespace engine {
class Animator;
class Object;
class World;
}  // namespace engine

namespace shooter {
class GrenadeWeapon;
class Weapon;
}  // namespace shooter

namespace BraskFPS {
class WeaponManager;
}

namespace content {

struct InventoryRig;

struct WeaponRig {
    engine::Object* camera = nullptr;
    engine::Object* holder = nullptr;
    engine::Animator* holderAnimator = nullptr;
    shooter::Weapon* rifle = nullptr;
    shooter::Weapon* pistol = nullptr;
    shooter::GrenadeWeapon* grenade = nullptr;
    // What the grenade weapon throws.
    engine::Object* thrownGrenade = nullptr;
    BraskFPS::WeaponManager* weapons = nullptr;

    // Builds onto the rig's player; a weapon picked up into a holster is drawn at once while the
    // hands are empty.
    static WeaponRig Build(engine::World& world, const InventoryRig& rig);
};

}  // namespace content
