/*
 * Makes the player and sees to it that a level gets one. Build adds body, senses and health to the
 * equipment rig; CreateTemplate runs Build, adds the starting items and lets FinishTemplate turn
 * the result into an inactive, persistent template. A level calls Join, which reuses the rig
 * registered in SaveData::instance or activates a fresh copy, and Of then finds the parts in
 * whichever rig it was.
 */
#include "content/PlayerRig.h"

#include "content/GameLayers.h"
#include "content/Props.h"
#include "inventory/Item.h"
#include "persistence/RegisterPlayerInstance.h"
#include "persistence/SaveData.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "player/AddItemsOnStart.h"
#include "player/UseObjects.h"
#include "player/WeaponManager.h"
#include "world/DontDestroyInstance.h"

namespace content {

// The parts are left loose in the world; gathering them under one root is FinishTemplate's work.
// The body's origin is at the feet, so feet is where the soles stand.
PlayerRig PlayerRig::Build(engine::World& world, const std::vector<engine::Object*>& itemTemplates,
                           engine::Vec3 feet, float yaw) {
    GameLayers::Name();
    PlayerRig rig;
    rig.equipment = EquipmentRig::Build(world, itemTemplates, InventoryRig::Pouches::Grenade);
    rig.body = rig.equipment.inventory.player;
    rig.body->SetPositionAndRotation(feet, engine::Euler(0.0f, yaw, 0.0f));
    rig.body->SetLayer(kLayer);

    auto* standing = rig.body->AddComponent<engine::CapsuleCollider>();
    // The centre is half the height, so the capsule spans 0 to 2 above the origin. Change one
    // without the other and the player floats or sinks.
    standing->center = {0.0f, 1.0f, 0.0f};
    standing->radius = 0.4f;
    standing->height = 2.0f;
    rig.body->AddComponent<engine::Rigidbody>();
    // Hazards and perception see the head.
    auto* head = rig.equipment.hands.camera->AddComponent<engine::SphereCollider>();
    head->radius = 0.2f;
    // As a trigger the head reports overlaps but does not push against anything.
    head->isTrigger = true;

    auto* voice = rig.body->AddComponent<engine::AudioSource>();
    // One source serves as the voice for pain and death, and must not sound on creation.
    voice->playOnAwake = false;
    rig.stats = rig.body->AddComponent<shooter::PlayerStats>();
    rig.stats->audioSource = voice;
    rig.stats->painSounds = {engine::AudioClip::Make("pain_1", 0.4f),
                             engine::AudioClip::Make("pain_2", 0.4f)};
    rig.stats->deathSound = engine::AudioClip::Make("player_death", 1.5f);
    rig.controller = rig.body->AddComponent<shooter::PlayerController>();
    // Death lowers the weapon; coming back to life raises it again.
    rig.stats->onRespawn.AddListener(rig.equipment.hands.weapons, "UnhideWeaponOnRespawn");
    return rig;
}

engine::Object& PlayerRig::CreateTemplate(engine::World& world,
                                          const std::vector<engine::Object*>& itemTemplates) {
    engine::Object& root = world.CreateObject("Player Rig");
    // Built at the world's origin, since Join moves the copy to its level's start.
    const PlayerRig rig = Build(world, itemTemplates, {0.0f, 0.0f, 0.0f});
    // A pistol and a few rounds to start a run with.
    for (const char* title : {"Pistol", "Pistol Ammo", "Canned Food"}) {
        rig.equipment.hud.startItems->items.emplace_back(props::TemplateItem(itemTemplates, title));
    }
    // What an anomaly kicks the view with.
    rig.equipment.hands.camera->AddComponent<engine::Animator>()->AddStates(0, {"CameraKick"});
    // Comes last because parts are gathered at the moment of the call: anything built later would
    // stay outside the root and be absent from copies.
    FinishTemplate(world, root, *rig.equipment.hands.weapons);
    return root;
}

void PlayerRig::FinishTemplate(engine::World& world, engine::Object& root, BraskFPS::WeaponManager& weapons) {
    props::GatherUnder(world, root);
    // The weapon slots collect the holder's weapons when created: a copy finds its own.
    weapons.weapons.clear();
    // Has to precede the two components added below. On an active root they would be created at
    // once and run on the template itself.
    root.SetActive(false);
    root.SetPersistent(true);
    // Created with each copy, never with the template.
    root.AddComponent<DontDestroyInstance>();
    root.AddComponent<BkInventory::RegisterPlayerInstance>();
}

// The feet position applies only to a new copy. A rig that is already registered is returned where
// it stands, so a level that wants it elsewhere has to move it.
LevelPlayer LevelPlayer::Join(engine::World& world, const engine::Object& rigTemplate, engine::Vec3 feet) {
    if (engine::Object* registered = BkInventory::SaveData::instance.Get()) {
        return Of(*registered);
    }
    engine::Object& copy = world.Instantiate(rigTemplate);
    // The copy comes from an inactive template, so it is switched on here; this is when its
    // components are created.
    copy.SetActive(true);
    LevelPlayer player = Of(copy);
    // Without a PlayerController there is no body to move, and the rig is returned with body null.
    if (player.body != nullptr) {
        player.body->SetPosition(feet);
    }
    return player;
}

// Searches with inactive children included, so parts under a hidden object are found too. A part
// that is not there stays null, and callers must allow for that.
LevelPlayer LevelPlayer::Of(engine::Object& rig) {
    LevelPlayer player;
    player.rig = &rig;
    // The controller leads to the body because Build puts both on the same object.
    if (auto* controller = rig.GetComponentInChildren<shooter::PlayerController>(true)) {
        player.body = &controller->GetObject();
    }
    player.stats = rig.GetComponentInChildren<shooter::PlayerStats>(true);
    player.use = rig.GetComponentInChildren<BraskFPS::UseObjects>(true);
    for (engine::Button* button : rig.GetComponentsInChildren<engine::Button>(true)) {
        // The rig has several buttons, such as the holster slots, so the name decides. If two
        // carried it, the later one would win.
        if (button->GetObject().Name() == HudRig::kUseButton) {
            player.useButton = &button->GetObject();
        }
    }
    return player;
}

}  // namespace content
