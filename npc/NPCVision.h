#pragma once
// A character's eyes and ears, on a child object of the character. Every frame it works out how far
// the player is, hears a player who walks nearby standing up, and lets its suspicion grow while it
// sees the player (faster when the player is near and standing) and shrink otherwise; at a fixed
// interval it looks around: every collider within its range that is an enemy of its side, inside its
// view cone and in clear line of sight becomes a target. The player's camera becomes one only once
// suspicion has run full or the character has already noticed the player. The soldier asks it for
// the nearest visible target; every character raises the shared detection meter to its suspicion.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/physics/Layers.h"

#include <optional>
#include <vector>

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace shooter {
class PlayerController;
class SoldierNPC;
}  // namespace shooter

namespace BraskFPS {

class NPCVision : public engine::Component {
  public:
    using ColliderList = std::vector<engine::Ref<engine::Collider>>;

    // Nearest targets are taken only from nearer than this.
    static constexpr float kTargetReach = 100.0f;
    // Shots are heard from nearer than this.
    static constexpr float kShotReach = 80.0f;
    // At this distance from the player suspicion grows at its plain rate.
    static constexpr float kRateDistance = 20.0f;

    // Least game time between two look-arounds.
    float visibilityCheckInterval = 0.1f;
    // Full opening angle of the view cone, degrees.
    float FOV = 100.0f;
    // Radius of the look-around and length of the sight rays.
    float detectionRange = 30.0f;
    // The object named "Player" (found when first active).
    engine::Ref<engine::Object> player;
    // The collider of the object tagged "MainCamera", the player's eyes (found when first active).
    engine::Ref<engine::Collider> playerCollider;
    // Characters whose soldier side number equals this are enemies.
    int targetFraction = 0;
    // What the latest look-around found, and the targets noticed and seen since; none before the
    // first look-around. An entry may stand more than once.
    std::optional<ColliderList> objectsInRange;
    std::optional<ColliderList> potentialTargets;
    std::optional<ColliderList> visibleTargets;
    // The player's camera is then never a target by sight.
    bool playerIsFriendly = false;
    // Layers that sight rays hit and are blocked by, and layers the look-around gathers.
    int layerMaskForVision = engine::Layers::kDefaultRaycastLayers;
    int layerMaskForOverlap = engine::Layers::kDefaultRaycastLayers;
    // Game time of the latest look-around.
    float timer = 0.0f;
    // The soldier on this object or a parent, if any (found when first active).
    engine::Ref<shooter::SoldierNPC> npc;
    // Suspicion: grows while the player is seen, shrinks otherwise until the player is noticed.
    float detectionTimer = 0.0f;
    // Suspicion at which the player in sight becomes a target.
    float timeToDetect = 3.0f;
    // The latest look-around's sight test of the player's camera.
    bool seePlayer = false;
    // The player has been noticed; stays set for the character's life.
    bool playerDetected = false;
    // A player moving on foot, not crouching, is heard from nearer than this.
    float hearDistance = 10.0f;
    // 20 over the distance to the player: how fast suspicion grows.
    float detectionDistanceMultiplier = 1.0f;

    void OnStart() override;
    void OnTick() override;

    // The nearest entry (nearer than 100 units) of the visible targets once a look-around has run;
    // before that none, or, when `visibleOnly` is false, the nearest potential target. An entry whose
    // collider is gone ends the scan.
    engine::Collider* SelectBestTarget(bool visibleOnly) const;
    // A shot the player fired: heard when the player is nearer than 80 units, and the player is
    // then noticed and a target. Bound to the weapons' shot signal by the scene.
    void TriggerPlayerShotVisibility();

    static void RegisterOperations(engine::Operations<NPCVision>& ops);

  private:
    // The player's own collider (on the object named "Player"), heard rather than seen.
    engine::Collider* PlayerBody() const;
    // Notes a target in both lists.
    void AddTarget(engine::Collider& target);
    // The player heard: its collider a target (once the lists exist), and the player noticed.
    void NoticeHeardPlayer();
    void LookAround();
    void SightOfPlayer(engine::Collider& camera, engine::Vec3 eye, engine::Vec3 forward);
    void SightOfCharacter(engine::Collider& other, engine::Vec3 eye, engine::Vec3 forward);
    // The first collider a sight ray from `eye` towards `point` meets within range, if any.
    engine::Collider* FirstSeen(engine::Vec3 eye, engine::Vec3 toPoint) const;

    // Asked whether the player is moving.
    engine::Ref<shooter::PlayerController> playerController_;
};

}  // namespace BraskFPS
