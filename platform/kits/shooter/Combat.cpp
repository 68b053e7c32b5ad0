/*
 * Damage, death checks and hit counting share one lookup, WithReceiver, which finds the character
 * owning a collider and passes it, with its concrete type, to a visitor. DamageReceiverOf, IsDown
 * and DealDamage differ only in their visitors, so they agree on who owns a given collider. The
 * remaining functions give characters what they need to find, approach and aim at a target, and
 * keep no state of their own.
 */
#include "platform/kits/shooter/Combat.h"

#include "npc/PlayerHitTarget.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/kits/shooter/ZombieNPC.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"

#include <type_traits>

namespace shooter {

engine::Collider* PlayerCollider(engine::World& world) {
    const engine::Object* player = world.FindWithTag("Player");
    if (player == nullptr) {
        return nullptr;
    }
    for (engine::Collider* c : player->GetComponents<engine::Collider>()) {
        // Triggers and switched-off colliders are passed over, so a trigger listed before the
        // body's capsule does not become the target.
        if (c->IsActiveAndEnabled() && !c->isTrigger) {
            return c;
        }
    }
    return nullptr;
}

float GroundDistance(engine::Vec3 a, engine::Vec3 b) {
    // From (0, 0, 0) to (3, 1, 4) this gives 5; the height of 1 adds nothing.
    return engine::Distance(engine::Vec2{a.x, a.z}, engine::Vec2{b.x, b.z});
}

engine::Vec3 GroundPoint(engine::Vec3 target, const engine::Object& walker) {
    return {target.x, walker.Position().y, target.z};
}

void FindCharacterParts(const engine::Object& self, engine::Ref<engine::NavMeshAgent>& agent,
                        engine::Ref<engine::Animator>& animator,
                        engine::Ref<engine::AudioSource>& audioSource) {
    if (agent == nullptr) {
        agent = self.GetComponent<engine::NavMeshAgent>();
    }
    if (animator == nullptr) {
        animator = self.GetComponentInChildren<engine::Animator>(true);
    }
    if (audioSource == nullptr) {
        audioSource = self.GetComponent<engine::AudioSource>();
    }
}

int DeadLayer() {
    const int layer = engine::Layers::NameToLayer("Dead");
    // A negative index means the name was not found, and the built-in layer number serves instead.
    return layer >= 0 ? layer : engine::Layers::kDead;
}

engine::Vec3 AimPointOf(const engine::Collider& target) {
    // The centre is stored in the object's local space, so it has to go through the object's
    // transform.
    return target.GetObject().TransformPoint(target.center);
}

namespace {

// Runs the visitor at most once, before returning, and returns whether it ran. The visitor is
// compiled for all three character types, so it must accept each of them.
template <class Visit>
bool WithReceiver(const engine::Collider& hit, Visit&& visit) {
    const engine::Object& owner = hit.GetObject();
    // A body part that carries the game's hit target names its soldier directly.
    if (const auto* part = owner.GetComponent<PlayerHitTarget>()) {
        // An empty link is no answer yet: the search goes on up the ancestors.
        if (SoldierNPC* soldier = part->npc.Get()) {
            visit(*soldier);
            return true;
        }
    }
    // Otherwise each kind is looked for up the whole chain before the next, so a body part reaches
    // its character even when something else sits in between.
    if (auto* stats = owner.GetComponentInParent<PlayerStats>()) {
        visit(*stats);
        return true;
    }
    if (auto* soldier = owner.GetComponentInParent<SoldierNPC>()) {
        visit(*soldier);
        return true;
    }
    if (auto* zombie = owner.GetComponentInParent<ZombieNPC>()) {
        visit(*zombie);
        return true;
    }
    return false;
}

}  // namespace

const engine::Component* DamageReceiverOf(const engine::Collider& hit) {
    const engine::Component* receiver = nullptr;
    // Taking the base class lets one visitor serve all three types. The pointer refers to the
    // component itself, so it can be compared to tell whether two colliders share an owner.
    WithReceiver(hit, [&](const engine::Component& c) { receiver = &c; });
    return receiver;
}

bool IsDown(const engine::Collider& target) {
    bool down = false;
    WithReceiver(target, [&](const auto& receiver) {
        using Receiver = std::decay_t<decltype(receiver)>;
        // The player's death is a class-wide flag, while soldiers and zombies answer per instance.
        // The choice is made at compile time, so the branch not taken need not compile for that
        // type.
        if constexpr (std::is_same_v<Receiver, PlayerStats>) {
            down = PlayerStats::isPlayerDead;
        } else {
            down = receiver.IsDead();
        }
    });
    return down;
}

bool DealDamage(const engine::Collider& hit, float damage, engine::Object* attacker) {
    return WithReceiver(hit, [&](auto& receiver) {
        using Receiver = std::decay_t<decltype(receiver)>;
        if constexpr (std::is_same_v<Receiver, PlayerStats>) {
            // The cast drops the fraction: 12.9 costs the player 12 points and 0.6 costs none. The
            // attacker is passed on only to soldiers and zombies.
            receiver.ApplyDamage(static_cast<int>(damage));
        } else {
            receiver.Hit(damage, attacker);
        }
    });
}

}  // namespace shooter
