/*
 * Builds two templates that the game can copy: an armed soldier and a cover point. The soldier
 * grows as a tree under one root, with eyes, a spine-shoulder-arm chain that ends in the rifle and
 * its muzzle, and three hitbox parts. The aiming component on the root is filled while that chain
 * is built, so later steps rely on its bone list. Positions are offsets from the direct parent, so
 * moving one link moves all that hangs below it.
 */
#include "content/SoldierTemplate.h"

#include "content/GameLayers.h"
#include "inventory/LootBox.h"
#include "npc/AimIKLite.h"
#include "npc/Cover.h"
#include "npc/EmptyAnimationEventFix.h"
#include "npc/FirePointNPC.h"
#include "npc/NPCVision.h"
#include "npc/PlayerHitTarget.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

namespace content {

namespace {

// A part of a template: a template itself, under `parent`.
engine::Object& Child(engine::World& world, const char* name, engine::Object& parent) {
    // The child is itself created as a template and then hung under its parent, so callers can
    // give its position as a local offset.
    engine::Object& child = world.CreateTemplate(name);
    child.SetParent(&parent, false);
    return child;
}

// A body part: a box on the hitbox layer under `parent`.
void BodyPart(engine::World& world, const char* name, engine::Object& parent, engine::Vec3 at,
              engine::Vec3 size) {
    engine::Object& part = Child(world, name, parent);
    part.SetLocalPosition(at);
    part.SetLayer(GameLayers::kHitbox);
    part.AddComponent<engine::BoxCollider>()->size = size;
    part.AddComponent<PlayerHitTarget>();
}

}  // namespace

engine::Object& SoldierTemplate::Create(engine::World& world) {
    GameLayers::Name();
    engine::Object& soldier = world.CreateTemplate("Soldier");
    auto* capsule = soldier.AddComponent<engine::CapsuleCollider>();
    capsule->center = {0.0f, 0.9f, 0.0f};
    capsule->radius = 0.35f;
    capsule->height = 1.8f;
    soldier.AddComponent<engine::NavMeshAgent>()->speed = 3.5f;
    soldier.AddComponent<engine::Animator>();
    soldier.AddComponent<EmptyAnimationEventFix>();
    soldier.AddComponent<engine::AudioSource>()->playOnAwake = false;
    soldier.AddComponent<BkInventory::LootBox>();
    auto* aim = soldier.AddComponent<AimIKLite>();

    engine::Object& eyes = Child(world, "Eyes", soldier);
    eyes.SetLocalPosition({0.0f, 1.6f, 0.1f});
    auto* vision = eyes.AddComponent<BraskFPS::NPCVision>();
    // One mask serves the line of sight and the other the overlap search, so a layer the soldier
    // should notice may have to be considered in both.
    vision->layerMaskForVision = GameLayers::SightMask();
    vision->layerMaskForOverlap = GameLayers::OverlapMask();

    const struct {
        const char* name;
        engine::Vec3 at;
    } chain[] = {
        {"Spine", {0.0f, 1.0f, 0.0f}}, {"Shoulder", {0.18f, 0.38f, 0.0f}}, {"Arm", {0.08f, -0.1f, 0.2f}}};
    // Each pass hangs its bone on the previous one, so the order of the table is the order of the
    // aiming chain from root to tip. Before any aiming the offsets add up: the arm rests at (0.26,
    // 1.28, 0.2) from the soldier's origin.
    engine::Object* parent = &soldier;
    for (const auto& link : chain) {
        engine::Object& bone = Child(world, link.name, *parent);
        bone.SetLocalPosition(link.at);
        aim->bones.emplace_back(bone);
        parent = &bone;
    }
    // After the loop, parent is the arm, so the rifle follows the whole chain. With the offsets
    // below, the muzzle rests at (0.26, 1.33, 1.0).
    engine::Object& rifle = Child(world, "Soldier Rifle", *parent);
    rifle.SetLocalPosition({0.0f, 0.0f, 0.25f});
    aim->aimTransform = rifle;
    engine::Object& muzzle = Child(world, "Muzzle", rifle);
    muzzle.SetLocalPosition({0.0f, 0.05f, 0.55f});
    muzzle.AddComponent<FirePointNPC>();

    BodyPart(world, "Head", soldier, {0.0f, 1.62f, 0.0f}, {0.25f, 0.28f, 0.25f});
    // The chest hangs on the spine, the first bone, so it turns with the aim while head and legs
    // stay on the root. This needs the chain loop to have run. Its box spans heights 0.975 to
    // 1.525.
    BodyPart(world, "Chest", *aim->bones[0], {0.0f, 0.25f, 0.0f}, {0.45f, 0.55f, 0.28f});
    BodyPart(world, "Legs", soldier, {0.0f, 0.45f, 0.0f}, {0.4f, 0.9f, 0.25f});

    auto* npc = soldier.AddComponent<shooter::SoldierNPC>();
    npc->NPCNameInDatabase = "Soldier";
    npc->shotSound = engine::AudioClip::Make("soldier_rifle_shot", 0.4f);
    return soldier;
}

engine::Object& SoldierTemplate::CreateCoverPoint(engine::World& world) {
    GameLayers::Name();
    engine::Object& point = world.CreateTemplate("Cover Point");
    point.SetLayer(GameLayers::kCover);
    auto* box = point.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Low on the ground, where the registry's ray from the enemy ends, and out of the way of the
    // player's look at a soldier who fell there.
    box->center = {0.0f, 0.15f, 0.0f};
    // With the centre at 0.15 the box reaches from the ground to 0.3.
    box->size = {0.4f, 0.3f, 0.4f};
    point.AddComponent<BraskFPS::Cover>();
    return point;
}

}  // namespace content
