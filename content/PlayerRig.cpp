#include "content/PlayerRig.h"

#include "content/GameLayers.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace content {

PlayerRig PlayerRig::Build(engine::World& world, const std::vector<engine::Object*>& itemTemplates,
                           engine::Vec3 feet, float yaw) {
    GameLayers::Name();
    PlayerRig rig;
    rig.equipment = EquipmentRig::Build(world, itemTemplates);
    rig.body = rig.equipment.inventory.player;
    rig.body->SetPositionAndRotation(feet, engine::Euler(0.0f, yaw, 0.0f));
    rig.body->SetLayer(kLayer);

    auto* standing = rig.body->AddComponent<engine::CapsuleCollider>();
    standing->center = {0.0f, 1.0f, 0.0f};
    standing->radius = 0.4f;
    standing->height = 2.0f;
    rig.body->AddComponent<engine::Rigidbody>();
    // Hazards and perception see the head.
    auto* head = rig.equipment.hands.camera->AddComponent<engine::SphereCollider>();
    head->radius = 0.2f;
    head->isTrigger = true;

    auto* voice = rig.body->AddComponent<engine::AudioSource>();
    voice->playOnAwake = false;
    rig.stats = rig.body->AddComponent<shooter::PlayerStats>();
    rig.stats->audioSource = voice;
    rig.stats->painSounds = {engine::AudioClip::Make("pain_1", 0.4f),
                             engine::AudioClip::Make("pain_2", 0.4f)};
    rig.stats->deathSound = engine::AudioClip::Make("player_death", 1.5f);
    rig.controller = rig.body->AddComponent<shooter::PlayerController>();
    return rig;
}

}  // namespace content
