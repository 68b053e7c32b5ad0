#pragma once
// The default game's buildings and their placement look: a wooden barricade paid with three wood,
// and the tints a preview shows while it may and may not be placed.

#include "platform/media/Material.h"
#include "player/BuildingAsset.h"

#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

struct Buildings {
    // In menu order.
    std::vector<BraskFPS::BuildingAssetPtr> assets;
    engine::MaterialPtr canBuild;
    engine::MaterialPtr cantBuild;

    // Makes the building templates in `world`; the costs name the item templates of `itemTemplates`
    // (from ItemTemplates::Create).
    static Buildings Create(engine::World& world, const std::vector<engine::Object*>& itemTemplates);
};

}  // namespace content
