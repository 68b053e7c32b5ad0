#include "content/WeaponRig.h"

#include "content/InventoryRig.h"
#include "content/ItemTemplates.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/Item.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/Grenade.h"
#include "platform/kits/shooter/GrenadeWeapon.h"
#include "platform/kits/shooter/WeaponSway.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/WeaponManager.h"

#include <string>

namespace content {

namespace {

template <class W>
W* MakeWeapon(engine::World& world, engine::Object& holder, const std::string& name) {
    // Named apart from the item it is held for: the arms and the gun in view.
    engine::Object& o = world.CreateObject(name + " Arms", &holder);
    o.SetLocalPosition({0.25f, -0.2f, 0.4f});
    o.AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* weapon = o.AddComponent<W>();
    weapon->weaponName = name;
    o.SetActive(false);
    return weapon;
}

}  // namespace

WeaponRig WeaponRig::Build(engine::World& world, const InventoryRig& rig) {
    WeaponRig hands;
    engine::Object& eyes = world.CreateObject("Camera Holder", rig.player);
    eyes.SetLocalPosition({0.0f, 1.6f, 0.0f});
    hands.camera = &world.CreateObject("Main Camera", &eyes);
    hands.camera->SetTag("MainCamera");
    hands.camera->AddComponent<engine::Camera>();

    hands.holder = &world.CreateObject("Weapon Holder", hands.camera);
    hands.holder->AddComponent<shooter::WeaponSway>();
    hands.holderAnimator = hands.holder->AddComponent<engine::Animator>();
    hands.holderAnimator->AddStates(0, {"Hide", "Unhide"});
    hands.holderAnimator->AddLayer("Arms", 1.0f);

    // The firearms, each loaded from the inventory's rounds of its ammunition.
    struct Firearm {
        shooter::Weapon* WeaponRig::*slot;
        const char* name;
        shooter::Weapon::FireMode mode;
        int ammoId;
        int magazine;
        float damage;
        float interval;
        const char* shot;
        const char* reload;
    };
    const Firearm firearms[] = {
        {&WeaponRig::rifle, "Rifle", shooter::Weapon::FireMode::Automatic, ItemTemplates::kRifleAmmo, 30,
         25.0f, 0.1f, "rifle_shot", "rifle_reload"},
        {&WeaponRig::pistol, "Pistol", shooter::Weapon::FireMode::Single, ItemTemplates::kPistolAmmo, 12,
         20.0f, 0.25f, "pistol_shot", "pistol_reload"},
    };
    for (const Firearm& f : firearms) {
        shooter::Weapon* weapon = MakeWeapon<shooter::Weapon>(world, *hands.holder, f.name);
        weapon->fireMode = f.mode;
        weapon->ammoItemId = f.ammoId;
        weapon->magazineSize = f.magazine;
        weapon->damage = f.damage;
        weapon->fireInterval = f.interval;
        weapon->shotSound = engine::AudioClip::Make(f.shot, 0.4f);
        weapon->reloadSound = engine::AudioClip::Make(f.reload, 1.5f);
        weapon->emptySound = engine::AudioClip::Make("dry_fire", 0.1f);
        hands.*f.slot = weapon;
    }

    // The grenade thrown: a small heavy ball that bursts three seconds after it leaves the hand.
    hands.thrownGrenade = &world.CreateTemplate("Thrown Grenade");
    hands.thrownGrenade->AddComponent<engine::SphereCollider>()->radius = 0.05f;
    hands.thrownGrenade->AddComponent<engine::Rigidbody>()->mass = 0.4f;
    hands.thrownGrenade->AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* burst = hands.thrownGrenade->AddComponent<shooter::Grenade>();
    burst->explosionSound = engine::AudioClip::Make("grenade_explosion", 2.0f);
    hands.grenade = MakeWeapon<shooter::GrenadeWeapon>(world, *hands.holder, "Grenade");
    hands.grenade->grenadeTemplate = hands.thrownGrenade;
    hands.grenade->shotSound = engine::AudioClip::Make("grenade_throw", 0.5f);

    // Made after the holder, which it collects its weapons from, and kept on it: the game-over
    // screen puts the weapons away by switching the weapon slots' object off, which must not be
    // the player's body.
    hands.weapons = hands.holder->AddComponent<BraskFPS::WeaponManager>();
    hands.weapons->weaponHolderAnimator = hands.holderAnimator;
    for (BkInventory::EquipmentPanel* panel : rig.panels) {
        hands.weapons->equipmentPanel.emplace_back(panel);
        // A gun put in a holster comes out at once; a grenade waits in its pouch for its key.
        if (panel->allowedItemType != InventoryRig::kWeaponType) {
            continue;
        }
        const engine::Ref<BraskFPS::WeaponManager> slots(hands.weapons);
        panel->OnItemEquip.AddListener([slots, panel = engine::Ref<BkInventory::EquipmentPanel>(panel)] {
            if (slots != nullptr && panel != nullptr) {
                slots->AutoEquip(panel->equipedItem.Get());
            }
        });
    }
    return hands;
}

}  // namespace content
