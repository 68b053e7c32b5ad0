#pragma once
// The shooter kit's soldier character, stood in. Every frame it settles on a target (by default the
// player, once in its view and line of sight, or whoever hit it) and then engages it: it walks up
// with its navigation agent until the target is within firing distance and in sight, turns to it
// and fires at an interval, each shot a ray that hurts what it meets. It takes damage through its
// hit routine and dies at 0 health: its object goes to the "Dead" layer, its standing collider off,
// and its body-part colliders (on child objects) to the default layer with the tag "Flesh", so the
// body can be searched.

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

namespace shooter {

class SoldierNPC : public engine::Component {
  public:
    enum class State { Idle, Engaging, Dead };

    // The soldier's name in the character catalogue; saves name soldiers by it.
    std::string NPCNameInDatabase;
    // The world point the soldier looks (and aims) at.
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

    void OnStart() override;
    void OnTick() override;

    // Settles this frame's target and cover: keeps a target that is still alive and within sight
    // distance, else takes the player once seen.
    void ChooseTargetAndCover();
    // A hit of `damage` from `attacker`: a soldier of another side becomes the target, anything else
    // means the player. Death at 0 health; nothing once dead.
    void Hit(float damage, engine::Object* attacker);
    // Told of a shot the player fired nearby: it turns on the player.
    void HearShot();

    State CurrentState() const { return state_; }
    bool IsDead() const { return state_ == State::Dead; }

    static void RegisterOperations(engine::Operations<SoldierNPC>& ops);

  private:
    engine::Vec3 EyePosition() const;
    // Nothing solid between the eyes and the target (the cone not considered).
    bool HasLineOfSight(const engine::Collider& target) const;
    bool InView(const engine::Collider& target) const;
    void Engage();
    void Fire(const engine::Collider& target);
    void Die();

    State state_ = State::Idle;
    double nextShotAt_ = 0.0;
};

}  // namespace shooter
