#pragma once
// Small scenes for the perception and cover tests, built in code as a designer lays them out, on the
// kits' test scenes: a floor, solid walls, the player rig (its body on a layer of its own, the camera
// tagged "MainCamera" with a small trigger collider at eye height) and soldiers whose vision sits on
// an eye-height child, with body-part colliders on a hitbox layer, a loot box, an aiming chain ending
// in a rifle with its fire point. Sight rays skip the player's body and the hitboxes, so that they
// meet the player's camera and a character's standing collider. Every scene starts from the game's
// fresh class-wide state, and steps at a fixed frame time.

#include "inventory/LootBox.h"
#include "npc/AimIKLite.h"
#include "npc/Cover.h"
#include "npc/CoverList.h"
#include "npc/FirePointNPC.h"
#include "npc/NPCVision.h"
#include "npc/PlayerHitTarget.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/SphereCollider.h"
#include "tests/kits/KitFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace npctest {

inline constexpr float kFrame = kittest::kFrame;
inline constexpr int kPlayerLayer = 9;
inline constexpr int kHitboxLayer = 10;
inline constexpr int kCoverLayer = 11;
// What sight rays hit: everything a plain ray hits but the player's body, hitboxes and cover points.
inline constexpr int kSightMask =
    engine::Layers::kDefaultRaycastLayers & ~engine::Layers::MaskOf(kPlayerLayer) &
    ~engine::Layers::MaskOf(kHitboxLayer) & ~engine::Layers::MaskOf(kCoverLayer);
// The eyes of a soldier standing with its feet at height 0.
inline constexpr float kEyeHeight = 1.6f;

// A point `distance` away from `from` on the ground plane, `degrees` to the right of +z.
inline engine::Vec3 Bearing(engine::Vec3 from, float degrees, float distance) {
    const float r = degrees * 3.14159265f / 180.0f;
    return from + engine::Vec3{std::sin(r), 0.0f, std::cos(r)} * distance;
}

// The kits' player rig, with the colliders perception tells apart: the body, heard, and the camera,
// seen.
struct PlayerRig : kittest::PlayerRig {
    engine::Collider* bodyCollider = nullptr;
    engine::Collider* cameraCollider = nullptr;
};

struct SoldierRig {
    engine::Object* root = nullptr;
    engine::Object* eyes = nullptr;
    shooter::SoldierNPC* soldier = nullptr;
    BraskFPS::NPCVision* vision = nullptr;
    AimIKLite* aim = nullptr;
    BkInventory::LootBox* loot = nullptr;
    engine::Collider* standing = nullptr;
    std::vector<engine::Object*> bones;
    engine::Object* rifle = nullptr;
    engine::Object* muzzle = nullptr;
    std::vector<PlayerHitTarget*> parts;
};

class NpcScene : public kittest::KitScene {
  public:
    NpcScene() {
        engine::Layers::SetLayerName(kPlayerLayer, "Player");
        engine::Layers::SetLayerName(kHitboxLayer, "Hitbox");
        engine::Layers::SetLayerName(kCoverLayer, "Cover");
        Floor({400.0f, 1.0f, 400.0f});
    }

    // The player standing with its feet at `feet`, its body on the player layer.
    PlayerRig Player(engine::Vec3 feet) {
        PlayerRig rig{KitScene::Player(feet)};
        rig.body->SetLayer(kPlayerLayer);
        rig.bodyCollider = rig.body->GetComponent<engine::CapsuleCollider>();
        rig.cameraCollider = rig.camera->GetComponent<engine::SphereCollider>();
        return rig;
    }

    // Moving input held (the joystick off centre) while walking is forbidden: the player counts as
    // moving and stays where it is.
    static void HoldMoveInput(bool held) {
        shooter::PlayerController::canMove = !held;
        InputManager::joystickInputVector = held ? engine::Vec2{0.0f, 1.0f} : engine::Vec2{0.0f};
    }

    // A soldier of side `fraction` with its feet at `feet`, facing `yaw` degrees right of +z, with
    // vision unless `withVision` is false.
    SoldierRig Soldier(engine::Vec3 feet, float yaw = 0.0f, int fraction = 1, bool withVision = true) {
        SoldierRig rig;
        rig.root = &world.CreateObject("Soldier");
        rig.root->SetPositionAndRotation(feet, engine::Euler(0.0f, yaw, 0.0f));
        auto* capsule = rig.root->AddComponent<engine::CapsuleCollider>();
        capsule->center = {0.0f, 1.0f, 0.0f};
        capsule->radius = 0.4f;
        capsule->height = 2.0f;
        rig.standing = capsule;
        rig.root->AddComponent<engine::NavMeshAgent>();
        rig.loot = rig.root->AddComponent<BkInventory::LootBox>();
        rig.aim = rig.root->AddComponent<AimIKLite>();
        if (withVision) {
            rig.eyes = &world.CreateObject("Eyes", rig.root);
            rig.eyes->SetLocalPosition({0.0f, kEyeHeight, 0.0f});
            rig.vision = rig.eyes->AddComponent<BraskFPS::NPCVision>();
            rig.vision->layerMaskForVision = kSightMask;
        }
        // The aiming chain: spine, shoulder and arm, the rifle in the hand, the fire point at its end.
        engine::Object* parent = rig.root;
        const engine::Vec3 offsets[] = {{0.0f, 1.0f, 0.0f}, {0.2f, 0.4f, 0.0f}, {0.1f, -0.1f, 0.2f}};
        const char* names[] = {"Spine", "Shoulder", "Arm"};
        for (int i = 0; i < 3; ++i) {
            engine::Object& bone = world.CreateObject(names[i], parent);
            bone.SetLocalPosition(offsets[i]);
            rig.bones.push_back(&bone);
            rig.aim->bones.emplace_back(bone);
            parent = &bone;
        }
        rig.rifle = &world.CreateObject("Rifle", parent);
        rig.rifle->SetLocalPosition({0.0f, 0.0f, 0.3f});
        rig.muzzle = &world.CreateObject("Muzzle", rig.rifle);
        rig.muzzle->SetLocalPosition({0.0f, 0.05f, 0.5f});
        rig.muzzle->AddComponent<FirePointNPC>();
        rig.aim->aimTransform = rig.rifle;
        // Body parts: the head on its own, the chest under the spine.
        rig.parts.push_back(BodyPart("Head", *rig.root, {0.0f, 1.7f, 0.0f}, {0.3f, 0.3f, 0.3f}));
        rig.parts.push_back(BodyPart("Chest", *rig.bones[0], {0.0f, 0.3f, 0.0f}, {0.5f, 0.6f, 0.3f}));
        rig.soldier = rig.root->AddComponent<shooter::SoldierNPC>();
        rig.soldier->fraction = fraction;
        return rig;
    }

    // A soldier that only watches: its vision works, its own behaviour is switched off, so it
    // neither turns nor walks on what it notices.
    SoldierRig Watcher(engine::Vec3 feet, float yaw = 0.0f, int fraction = 1) {
        SoldierRig rig = Soldier(feet, yaw, fraction);
        rig.soldier->SetEnabled(false);
        return rig;
    }

    // A cover point on the ground at `at`, with a small trigger box there.
    BraskFPS::Cover& CoverPoint(const std::string& name, engine::Vec3 at) {
        engine::Object& o = world.CreateObject(name);
        o.SetPosition(at);
        o.SetLayer(kCoverLayer);
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->center = {0.0f, 0.15f, 0.0f};
        box->size = {0.4f, 0.3f, 0.4f};
        return *o.AddComponent<BraskFPS::Cover>();
    }

    // Steps frames until `done` holds or `limit` seconds have passed; the game time then, or -1.
    double RunUntil(const std::function<bool()>& done, float limit) {
        const double end = world.GetTime().time + limit;
        while (world.GetTime().time < end) {
            world.Step(kFrame);
            if (done()) {
                return world.GetTime().time;
            }
        }
        return -1.0;
    }

  private:
    PlayerHitTarget* BodyPart(const std::string& name, engine::Object& parent, engine::Vec3 at,
                              engine::Vec3 size) {
        engine::Object& part = world.CreateObject(name, &parent);
        part.SetLocalPosition(at);
        part.SetLayer(kHitboxLayer);
        part.AddComponent<engine::BoxCollider>()->size = size;
        return part.AddComponent<PlayerHitTarget>();
    }
};

inline bool Lists(const std::optional<BraskFPS::NPCVision::ColliderList>& list, const engine::Collider* c) {
    return list && std::find(list->begin(), list->end(), c) != list->end();
}

}  // namespace npctest
