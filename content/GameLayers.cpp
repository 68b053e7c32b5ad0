/*
 * Names the project's layers and derives two ray masks by clearing layers from the engine's
 * default one.
 */
#include "content/GameLayers.h"

#include "platform/physics/Layers.h"

namespace content {

using engine::Layers;

void GameLayers::Name() {
    Layers::SetLayerName(kPlayer, "Player");
    Layers::SetLayerName(kHitbox, "Hitbox");
    Layers::SetLayerName(kCover, "Cover");
}

// Hitboxes and cover are already cleared by OverlapMask, so a change there changes sight too.
int GameLayers::SightMask() {
    return OverlapMask() & ~Layers::MaskOf(kPlayer) & ~Layers::MaskOf(Layers::kDead);
}

int GameLayers::OverlapMask() {
    return Layers::kDefaultRaycastLayers & ~Layers::MaskOf(kHitbox) & ~Layers::MaskOf(kCover);
}

}  // namespace content
