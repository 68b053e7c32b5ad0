#pragma once
// The shooter kit's soldier character, stood in. Every frame it settles on a target and then engages
// it. With the game's perception among its children, the target is the nearest one its vision sees
// (or whoever hit it); the soldier runs to the nearest free cover point hidden from the target, aims
// its weapon through its aiming solver and fires whenever its vision has the target in sight; after
// a while in cover without sight of the target it steps out to look where it last saw it, and in
// the end gives up and returns to idle. With no cover to take it fights in the open: it walks up
// with its navigation agent until the target is within firing distance and in sight, turns to it
// and fires at an interval, each shot a ray that hurts what it meets. Without perception it sees for
// itself (by default the player, once in its view and line of sight). It takes damage through its
// hit routine and dies at 0 health: its object goes to the "Dead" layer, its standing collider off,
// and its body-part colliders (on child objects) to the default layer with the tag "Flesh", so the
// body can be searched; the body parts keep their links to the soldier's loot.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/math/Math.h"
#include "platform/media/AudioClip.h"
#include "platform/physics/Layers.h"

#include <string>

namespace engine {
class Animator;
class AudioSource;
class Collider;
class NavMeshAgent;
class Object;
}  // namespace engine

class AimIKLite;

namespace BraskFPS {
class Cover;
class CoverList;
class NPCVision;
}  // namespace BraskFPS

namespace shooter {

class SoldierNPC : public engine::Component {
  public:
    enum class State { Idle, Engaging, Dead };

    // The soldier's name in the character catalogue; saves name soldiers by it.
    std::string NPCNameInDatabase;
    // The world point the soldier looks (and aims) at; left at zero, it starts straight ahead.
    engine::Vec3 lookPosition{0.0f};
    // The side the soldier fights on: perception takes soldiers of a chosen side as targets.
    int fraction = 1;
    float health = 100.0f;

    // Sight of its own: how far and how wide (full opening angle, degrees) it sees, from its eyes.
    float viewDistance = 30.0f;
    float viewAngle = 100.0f;
    float eyeHeight = 1.6f;
    // Layers that block its sight and its shots (and that its shots hit).
    int sightMask = engine::Layers::kDefaultRaycastLayers;
    // Fires from within this distance of a target in sight, `damage` per shot every `fireInterval`.
    float attackDistance = 20.0f;
    float damage = 10.0f;
    float fireInterval = 0.6f;
    // Walking speed while closing on a target.
    float runSpeed = 3.5f;

    // Where shots leave from; the eyes when not set.
    engine::Ref<engine::Object> firePoint;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr shotSound;
    // What it engages, or none.
    engine::Ref<engine::Collider> currentTarget;
    engine::Signal onDeath;

    // The game's perception, found when first active: the vision among its children, the aiming
    // solver on itself and the scene's cover registry.
    engine::Ref<BraskFPS::NPCVision> vision;
    engine::Ref<AimIKLite> aimIK;
    engine::Ref<BraskFPS::CoverList> coverList;
    // The cover point it holds or runs to, or none.
    engine::Ref<BraskFPS::Cover> currentCover;
    // In cover without sight of its target this long, it steps out to look for it.
    float coverCheckDelay = 4.0f;
    // A target out of its vision's sight this long is given up.
    float loseTargetTime = 10.0f;
    // After a search for cover that found none, the next waits this long.
    float coverSearchInterval = 0.5f;

    void OnStart() override;
    void OnTick() override;

    // Settles this frame's target and cover. With vision: the nearest target it sees, else the one it
    // has until it is down or out of sight too long; with a target and no cover, the nearest free
    // cover hidden from it. Without vision: keeps a target that is still alive and within sight
    // distance, else takes the player once seen.
    void ChooseTargetAndCover();
    // A hit of `damage` from `attacker`: a soldier of another side becomes the target, anything else
    // means the player (its vision notices the player). A soldier in cover leaves it. Death at 0
    // health; nothing once dead.
    void Hit(float damage, engine::Object* attacker);
    // Told of a shot the player fired nearby: its vision notices the player unless the player's
    // camera is already among its potential targets; without vision it turns on the player.
    void HearShot();

    State CurrentState() const { return state_; }
    bool IsDead() const { return state_ == State::Dead; }
    // In its cover point and standing still there.
    bool IsInCover() const;

    static void RegisterOperations(engine::Operations<SoldierNPC>& ops);

  private:
    // How a soldier with vision fights its target: from the open, from cover (running there or
    // holding it), or stepping out of cover to look where it last saw the target.
    enum class Tactic { InTheOpen, InCover, CheckingOnTarget };

    engine::Vec3 EyePosition() const;
    // Nothing solid between the eyes and the target (the cone not considered).
    bool HasLineOfSight(const engine::Collider& target) const;
    bool InView(const engine::Collider& target) const;
    // The kit's own choice, for a soldier without vision.
    void ChooseTargetBySight();
    void ChooseTargetByVision();
    void TakeCover(const engine::Collider& target);
    void LeaveCover();
    void ReturnToIdle();
    // A new target, or the one it has seen again: the give-up clock starts over.
    void Track(engine::Collider* target);
    // The player noticed by its vision, unless its camera is already a potential target.
    void AlertVision();
    void Engage();
    void EngageFromCover(const engine::Collider& target);
    void CheckOnTarget();
    // Runs to the ground spot of `point`.
    void RunTo(engine::Vec3 point);
    // Turns the body (about the vertical) to face `point`.
    void Face(engine::Vec3 point);
    void FireWhenReady(const engine::Collider& target);
    void Fire(const engine::Collider& target);
    void Die();

    State state_ = State::Idle;
    Tactic tactic_ = Tactic::InTheOpen;
    double nextShotAt_ = 0.0;
    // When and where the target was last seen (or last set).
    double lastSeenAt_ = 0.0;
    engine::Vec3 lastSeenPosition_{0.0f};
    // Since when it holds its cover without sight of the target.
    double coverHeldSince_ = 0.0;
    bool holdingCover_ = false;
    double nextCoverSearchAt_ = 0.0;
};

}  // namespace shooter
