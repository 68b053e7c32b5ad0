#pragma once
// The whole player as a level holds it: the equipped rig (inventory window, weapons, HUD) on a body
// that the shooter kit walks and hurts: a standing capsule, a rigid body, the kit's controller and
// statistics, and a small trigger on the camera that hazards and perception see.

#include "content/EquipmentRig.h"
#include "content/GameLayers.h"
#include "platform/math/Math.h"

#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace shooter {
class PlayerController;
class PlayerStats;
}  // namespace shooter

namespace content {

struct PlayerRig {
    EquipmentRig equipment;
    engine::Object* body = nullptr;
    shooter::PlayerController* controller = nullptr;
    shooter::PlayerStats* stats = nullptr;

    // The player's body on its own layer, so that its own shots and the soldiers' sight pass it.
    static constexpr int kLayer = GameLayers::kPlayer;

    // The player standing with its feet at `feet`, facing `yaw` degrees right of +z.
    static PlayerRig Build(engine::World& world, const std::vector<engine::Object*>& itemTemplates,
                           engine::Vec3 feet, float yaw = 0.0f);
};

}  // namespace content
