/*
 * Starting the component launches the fuse sequence, which waits and then calls Explode; the same
 * method is registered as an operation, so it can also run early. The blast gathers colliders,
 * reduces them to distinct characters, hurts those, signals its listeners and destroys the
 * grenade's object.
 */
#include "platform/kits/shooter/Grenade.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/Combat.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <unordered_set>

namespace shooter {

void Grenade::OnStart() {
    if (audioSource == nullptr) {
        audioSource = GetObject().GetComponent<engine::AudioSource>();
    }
    StartSequence(Fuse());
}

engine::Sequence Grenade::Fuse() {
    co_await engine::WaitSeconds{fuseTime};
    Explode();
}

void Grenade::Explode() {
    if (exploded_) {
        return;
    }
    // Set before any damage or signal goes out, so a call arriving from one of those returns at
    // once.
    exploded_ = true;
    engine::World& world = GetWorld();
    const engine::Vec3 centre = GetObject().Position();
    // A character is hit once however many of its body parts the blast reaches.
    std::unordered_set<const engine::Component*> hurt;
    for (const engine::Collider* c :
         engine::Physics::OverlapSphere(world, centre, explosionRadius, damageMask)) {
        const engine::Component* receiver = DamageReceiverOf(*c);
        // Skips scenery, and characters already in the set, for which insert reports false.
        if (receiver == nullptr || !hurt.insert(receiver).second) {
            continue;
        }
        // Measured to the character's own object, not the body part found, so the order of the
        // colliders does not change the damage. At radius 5 and distance 2 the factor is 0.6,
        // turning 100 damage into 60; a zero radius skips the division and gives full damage.
        const float distance = engine::Distance(centre, receiver->GetObject().Position());
        const float falloff =
            explosionRadius > 0.0f ? std::clamp(1.0f - distance / explosionRadius, 0.0f, 1.0f) : 1.0f;
        DealDamage(*c, damage * falloff, &GetObject());
    }
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && explosionSound) {
        source->PlayOneShot(explosionSound);
    }
    onExplode.Invoke();
    // Comes last because the steps above still use this object.
    world.Destroy(GetObject());
}

void Grenade::RegisterOperations(engine::Operations<Grenade>& ops) { ops.Add("Explode", &Grenade::Explode); }

}  // namespace shooter
