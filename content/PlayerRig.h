#pragma once
// The whole player: the equipped rig (inventory window with a grenade pouch, weapons, HUD) on a body
// that the shooter kit walks and hurts: a standing capsule, a rigid body, the kit's controller and
// statistics, and a small trigger on the camera that hazards and perception see.
//
// The game holds it as one template, "Player Rig", that keeps across scene loads. The first level of
// a run copies it; the copy registers itself as the run's player and keeps across every later load,
// with what it carries, so later levels do not copy it again: they wire their references to the
// player the run already has (LevelPlayer).

#include "content/EquipmentRig.h"
#include "content/GameLayers.h"
#include "platform/math/Math.h"

#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace BraskFPS {
class UseObjects;
class WeaponManager;
}  // namespace BraskFPS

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
    // The rig as the game's template: built, gathered under one inactive object named "Player Rig"
    // that keeps across scene loads, holding what the player starts a run with, the camera's kick
    // and the parts that make each copy persist and register itself as the run's player.
    static engine::Object& CreateTemplate(engine::World& world,
                                          const std::vector<engine::Object*>& itemTemplates);
    // Makes `root` a rig template: gathers every top-level object made after it under it, holds it
    // inactive and kept across scene loads, and gives it the parts each copy persists and registers
    // itself as the run's player by. `weapons` are the rig's weapon slots.
    static void FinishTemplate(engine::World& world, engine::Object& root, BraskFPS::WeaponManager& weapons);
};

// The parts of the run's player that a level wires its own references to.
struct LevelPlayer {
    engine::Object* rig = nullptr;
    engine::Object* body = nullptr;
    shooter::PlayerStats* stats = nullptr;
    BraskFPS::UseObjects* use = nullptr;
    engine::Object* useButton = nullptr;

    // The rig the run already has; on the run's first level (none registered yet), a fresh copy of
    // `rigTemplate` with its body standing at `feet`.
    static LevelPlayer Join(engine::World& world, const engine::Object& rigTemplate, engine::Vec3 feet);
    // The parts of a rig made from the template.
    static LevelPlayer Of(engine::Object& rig);
};

}  // namespace content
