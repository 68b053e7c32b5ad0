/*
 * Picks a single winning profile in one pass over the world's volumes; weight only decides whether
 * a volume qualifies and blends nothing.
 */
#include "platform/media/PostProcessVolume.h"

#include "platform/core/World.h"

namespace engine {

PostProcessProfilePtr PostProcessVolume::InForce(const World& world) {
    const PostProcessVolume* best = nullptr;
    for (const PostProcessVolume* volume : world.FindAll<PostProcessVolume>()) {
        // The negated weight test also rejects NaN, which a plain <= 0 would let through.
        if (!volume->IsActiveAndEnabled() || !volume->isGlobal || !volume->profile ||
            !(volume->weight > 0.0f)) {
            continue;
        }
        if (best == nullptr || volume->priority > best->priority) {
            best = volume;
        }
    }
    return best ? best->profile : nullptr;
}

}  // namespace engine
