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
    engine::Object& o = world.CreateObject(name, &holder);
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

    hands.rifle = MakeWeapon<shooter::Weapon>(world, *hands.holder, "Rifle");
    hands.rifle->ammoItemId = ItemTemplates::kRifleAmmo;
    hands.rifle->magazineSize = 30;
    hands.rifle->damage = 25.0f;
    hands.rifle->shotSound = engine::AudioClip::Make("rifle_shot", 0.4f);
    hands.rifle->reloadSound = engine::AudioClip::Make("rifle_reload", 1.5f);
    hands.rifle->emptySound = engine::AudioClip::Make("dry_fire", 0.1f);

    hands.pistol = MakeWeapon<shooter::Weapon>(world, *hands.holder, "Pistol");
    hands.pistol->fireMode = shooter::Weapon::FireMode::Single;
    hands.pistol->ammoItemId = ItemTemplates::kPistolAmmo;
    hands.pistol->magazineSize = 12;
    hands.pistol->fireInterval = 0.25f;
    hands.pistol->shotSound = engine::AudioClip::Make("pistol_shot", 0.3f);
    hands.pistol->reloadSound = engine::AudioClip::Make("pistol_reload", 1.2f);
    hands.pistol->emptySound = engine::AudioClip::Make("dry_fire", 0.1f);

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

    // Made after the holder, which it collects its weapons from.
    hands.weapons = rig.player->AddComponent<BraskFPS::WeaponManager>();
    hands.weapons->weaponHolderAnimator = hands.holderAnimator;
    for (BkInventory::EquipmentPanel* panel : rig.panels) {
        hands.weapons->equipmentPanel.emplace_back(panel);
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
