#pragma once
// Shared inventory queries used beside the shooter kit: the ammo list its weapons read, and the
// search for the placed items that pay a cost. Never instantiated.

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
};

}  // namespace BkInventory
