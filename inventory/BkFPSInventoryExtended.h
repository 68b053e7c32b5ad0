#pragma once
// Shared inventory queries used beside the shooter kit: the ammo list its weapons read, the search
// for the placed items that pay a cost, and the grenade a throw uses up. Never instantiated.

#include "platform/core/Ref.h"

#include <optional>
#include <vector>

namespace engine {
class Object;
}

namespace BkInventory {

class BkInventory;
class InventoryItem;

class BkFPSInventoryExtended {
  public:
    BkFPSInventoryExtended() = delete;

    // Placed items of type "Ammo", in placement order; rebuilt by the inventory every frame tick.
    static std::vector<engine::Ref<InventoryItem>> ammoItems;

    // The first `itemsValue` placed items of the same id as the template `itemToFind`, or none
    // when the inventory holds fewer. Counts placed items, not units.
    static std::optional<std::vector<engine::Ref<InventoryItem>>> SearchItemWithCount(
        const BkInventory& inventory, const engine::Object& itemToFind, int itemsValue);

    // The placed items that pay a building's cost: for each template, `itemsValue` placed items of
    // its id, all in one list in the templates' order; none when any part of the cost is not met.
    // Each part searches the whole inventory afresh.
    static std::optional<std::vector<engine::Ref<InventoryItem>>> SearchItemsForBuilding(
        const BkInventory& inventory, const std::vector<engine::Ref<engine::Object>>& itemsToFind,
        const std::vector<int>& itemsValue);

    // Uses up one grenade of the first placed item titled "Grenade": a unit off a stack, or the
    // whole placed item when it is the last. Nothing without a grenade.
    static void UseGrenade(BkInventory& inventory);
};

}  // namespace BkInventory
