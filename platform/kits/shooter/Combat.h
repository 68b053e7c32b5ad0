#pragma once
// How the kit's weapons and characters find and hurt what they fight: damage goes to the player's
// statistics, a soldier or a zombie that owns the collider hit, on its object or an ancestor, so
// that a hit on a body part reaches its character; a body part linked to its soldier (the game's
// hit target) reaches that soldier.

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Component;
class NavMeshAgent;
class Object;
class World;
}  // namespace engine

namespace shooter {

// What takes the damage of a hit on this collider: the player's statistics, a soldier or a zombie on
// its object or the nearest ancestor that has one; none for scenery.
const engine::Component* DamageReceiverOf(const engine::Collider& hit);

// Whether the owner of this collider is dead (player, soldier or zombie); scenery never is.
bool IsDown(const engine::Collider& target);

// The player's body: the first solid collider on the object tagged "Player"; none without one.
engine::Collider* PlayerCollider(engine::World& world);

// Fills whichever of a character's parts are not set: the agent and the sound source on its own
// object, the animator on it or below it.
void FindCharacterParts(const engine::Object& self, engine::Ref<engine::NavMeshAgent>& agent,
                        engine::Ref<engine::Animator>& animator,
                        engine::Ref<engine::AudioSource>& audioSource);

// The layer a dead character's own object moves to, "Dead".
int DeadLayer();

// Distance across the ground, heights left out: characters stand at their feet, the player's body
// at its middle.
float GroundDistance(engine::Vec3 a, engine::Vec3 b);
// Where a character walks to reach `target`: its spot on the walker's own ground level.
engine::Vec3 GroundPoint(engine::Vec3 target, const engine::Object& walker);

// The middle of the collider's shape in the world: where a character aims at it.
engine::Vec3 AimPointOf(const engine::Collider& target);

// Deals `damage` to the owner of `hit`; `attacker` is the object the hit came from. Returns whether
// anything took the hit.
bool DealDamage(const engine::Collider& hit, float damage, engine::Object* attacker);

}  // namespace shooter
