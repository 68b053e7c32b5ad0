#pragma once
// Scenes for the hazard and scenery tests, built in code on top of the kits' scene: a floor, the
// player rig (body tagged "Player" with the controller and statistics, camera holder, main camera
// with its trigger collider), trigger volumes, and the weapon slots with a rifle under the camera.
// Frames run at a fixed 0.02 s, one physics step each, in game time.

#include "platform/kits/shooter/Weapon.h"
#include "platform/kits/shooter/WeaponSway.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "player/SoundManager.h"
#include "player/WeaponManager.h"
#include "tests/kits/KitFixture.h"

#include <string>

namespace worldtest {

inline constexpr float kFrame = kittest::kFrame;

class WorldScene : public kittest::KitScene {
  public:
    // A trigger volume: a unit box collider on an object centred at `centre`, scaled to `scale`.
    engine::Object& Volume(const std::string& name, engine::Vec3 centre, engine::Vec3 scale) {
        engine::Object& o = world.CreateObject(name);
        o.SetPosition(centre);
        o.SetLocalScale(scale);
        o.AddComponent<engine::BoxCollider>()->isTrigger = true;
        return o;
    }

    // The player's weapon slots with a rifle shown in the hands, and the interface sounds that
    // say when a weapon is put away ("hide") or taken out ("unhide").
    BraskFPS::WeaponManager& Weapons(kittest::PlayerRig& rig) {
        engine::Object& sounds = world.CreateObject("Sounds");
        soundSource = sounds.AddComponent<engine::AudioSource>();
        auto* manager = sounds.AddComponent<SoundManager>();
        manager->weaponHide = engine::AudioClip::Make("hide");
        manager->weaponUnhide = engine::AudioClip::Make("unhide");
        engine::Object& holder = world.CreateObject("Weapon Holder", rig.camera);
        holder.AddComponent<shooter::WeaponSway>();
        holder.AddComponent<engine::Animator>();
        engine::Object& gun = world.CreateObject("Rifle", &holder);
        rifle = gun.AddComponent<shooter::Weapon>();
        rifle->weaponName = "Rifle";
        auto* weapons = rig.body->AddComponent<BraskFPS::WeaponManager>();
        weapons->activeWeapon = rifle;
        return *weapons;
    }

    // Walks the player along its own axes (x sideways, y forward) for `seconds`.
    void Walk(float seconds, engine::Vec2 axes = {0.0f, 1.0f}) {
        engine::Input& input = GetInput();
        input.SetAxis("Horizontal", axes.x);
        input.SetAxis("Vertical", axes.y);
        Run(seconds);
        input.ClearAxis("Horizontal");
        input.ClearAxis("Vertical");
    }
    void Frames(int count) { world.Run(count, kFrame); }

    engine::AudioSource* soundSource = nullptr;
    shooter::Weapon* rifle = nullptr;
};

}  // namespace worldtest
