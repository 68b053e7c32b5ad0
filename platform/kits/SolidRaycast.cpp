/*
 * Walks the hits of a ray in the order RaycastAll gives them and returns the first that counts as
 * an obstacle, so that order decides which one is nearest.
 */
#include "platform/kits/SolidRaycast.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <utility>

namespace kits {

std::optional<engine::RaycastHit> FirstSolidHit(engine::World& world, const engine::Ray& ray,
                                                float maxDistance, int layerMask,
                                                const engine::Object* ignore) {
    for (engine::RaycastHit& hit : engine::Physics::RaycastAll(world, ray, maxDistance, layerMask)) {
        const engine::Collider* c = hit.collider.Get();
        // A hit whose collider handle yields null is skipped like a trigger.
        if (c == nullptr || c->isTrigger) {
            continue;
        }
        const engine::Object& o = c->GetObject();
        if (ignore != nullptr && (&o == ignore || o.IsChildOf(*ignore))) {
            continue;
        }
        return std::move(hit);
    }
    return std::nullopt;
}

}  // namespace kits
