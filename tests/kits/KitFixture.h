#pragma once
// Small scenes for the kits' tests, built in code: solid boxes for floors and walls, and a player
// rig as the default game lays it out (a body tagged "Player" with the controller and statistics, a
// camera holder, the main camera with its trigger collider, and the input settings). Every scene
// starts from the game's fresh class-wide state.

#include "inventory/InventoryManager.h"
#include "platform/core/ClassWideState.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/InputManager.h"

#include <gtest/gtest.h>

#include <string>

namespace kittest {

inline constexpr float kFrame = 1.0f / 50.0f;

struct PlayerRig {
    engine::Object* body = nullptr;
    engine::Object* cameraHolder = nullptr;
    engine::Object* camera = nullptr;
    shooter::PlayerController* controller = nullptr;
    shooter::PlayerStats* stats = nullptr;
};

class KitScene {
  public:
    KitScene() {
        BkInventory::InventoryManager::showInventory = false;
        InputManager::useMobileInput = false;
        InputManager::joystickInputVector = engine::Vec2{0.0f};
        InputManager::touchPanelLook = engine::Vec2{0.0f};
        InputManager::horizontalFactor = 0.0f;
        InputManager::verticalFactor = 0.0f;
        inputManager = world.CreateObject("Input Settings").AddComponent<InputManager>();
    }

    engine::Input& GetInput() { return world.Service<engine::Input>(); }

    // A solid box centred at `centre`.
    engine::Object& Box(const std::string& name, engine::Vec3 centre, engine::Vec3 size) {
        engine::Object& o = world.CreateObject(name);
        o.SetPosition(centre);
        o.AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }
    // A floor whose top face is at height 0.
    engine::Object& Floor(engine::Vec3 size = {100.0f, 1.0f, 100.0f}) {
        return Box("Floor", {0.0f, -0.5f, 0.0f}, size);
    }

    // The player standing with its feet at `feet`, looking along +z.
    PlayerRig Player(engine::Vec3 feet = {0.0f, 0.0f, 0.0f}) {
        PlayerRig rig;
        rig.body = &world.CreateObject("Player");
        rig.body->SetTag("Player");
        rig.body->SetPosition(feet + engine::Vec3{0.0f, 1.0f, 0.0f});
        auto* capsule = rig.body->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 2.0f;
        rig.body->AddComponent<engine::Rigidbody>();
        rig.cameraHolder = &world.CreateObject("Camera Holder", rig.body);
        rig.cameraHolder->SetLocalPosition({0.0f, 0.7f, 0.0f});
        rig.camera = &world.CreateObject("Main Camera", rig.cameraHolder);
        rig.camera->SetTag("MainCamera");
        rig.camera->AddComponent<engine::Camera>();
        auto* head = rig.camera->AddComponent<engine::SphereCollider>();
        head->radius = 0.2f;
        head->isTrigger = true;
        rig.stats = rig.body->AddComponent<shooter::PlayerStats>();
        rig.controller = rig.body->AddComponent<shooter::PlayerController>();
        return rig;
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        world.Run(frames, kFrame);
    }

    // Each scene starts from the class-wide state of a fresh program, even several in one test.
    engine::FreshClassWideState fresh;
    engine::World world;
    InputManager* inputManager = nullptr;
};

}  // namespace kittest
