#include "inventory/BkFPSInventoryExtended.h"

#include "inventory/BkInventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/Item.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace BkInventory {

std::optional<std::vector<engine::Ref<InventoryItem>>> BkFPSInventoryExtended::SearchItemWithCount(
    const BkInventory& inventory, const engine::Object& itemToFind, int itemsValue) {
    const Item* template_ = itemToFind.GetComponent<Item>();
    if (template_ == nullptr) {
        engine::Log::Write("Search items: " + itemToFind.Name() + " carries no item");
        return std::nullopt;
    }
    const int wanted = template_->id;
    std::vector<engine::Ref<InventoryItem>> result;
    for (const auto& entry : inventory.inventoryItems) {
        const InventoryItem* placed = entry.Get();
        if (placed == nullptr) {
            continue;
        }
        if (const Item* item = placed->item.Get(); item != nullptr && item->id == wanted) {
            result.push_back(entry);
        }
        // Checked after every placed item, matched or not: so a count of 0 is met by the first
        // item of another kind.
        if (static_cast<int>(result.size()) == itemsValue) {
            return result;
        }
    }
    return std::nullopt;
}

}  // namespace BkInventory
