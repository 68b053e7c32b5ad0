#pragma once
// What a player changes in a scene and a save keeps: the loose items lying in it and the contents
// of its loot boxes. Gathered into their records in the order of the scene search, which is the
// engine's creation order and so the same in a scene built afresh, and laid back over a scene from
// the catalogue. The game save and the level transitions share these.

#include "persistence/LevelData.h"
#include "persistence/LootBoxData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace BkInventory {

class AssetsDatabase;
class LootBox;

class SceneContents {
  public:
    // Every item lying in the scene: active and enabled (items held by the inventory or by a loot
    // box are inactive and left out).
    static LevelData GatherLooseItems(const engine::World& world);
    // Every active loot box: its scene-object name and its items' titles and stack sizes.
    static LootBoxData GatherLoot(const engine::World& world);

    // Destroys the scene object of every item active in the scene.
    static void RemoveLooseItems(engine::World& world);
    // A copy of the catalogue's template for every entry that has a title, at its place and with
    // its stack size; an entry the catalogue lacks is skipped.
    static void PlaceLooseItems(engine::World& world, const AssetsDatabase& catalogue,
                                const LevelData& items);
    // Appends to the box an inactive copy of the template of each title the catalogue knows, with
    // the stack size at the same position (a negative one keeps the template's when
    // `negativeKeepsTemplate`). `stackSizes` holds at least as many numbers as `titles` titles.
    static void FillLootBox(engine::World& world, const AssetsDatabase& catalogue, LootBox& box,
                            const std::vector<std::string>& titles,
                            const std::vector<std::int32_t>& stackSizes, bool negativeKeepsTemplate);
};

}  // namespace BkInventory
