/*
 * Answers which placed items could pay a cost, and uses up a grenade. The searches only read the
 * inventory and hand back references to its entries, so a cost that fails halfway has taken
 * nothing. Using a grenade does change the inventory, and its use signal runs in the middle of
 * that.
 */
#include "inventory/BkFPSInventoryExtended.h"

#include "inventory/BkInventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/Item.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

#include <string>

namespace BkInventory {

std::optional<std::vector<engine::Ref<InventoryItem>>> BkFPSInventoryExtended::SearchItemWithCount(
    const BkInventory& inventory, const engine::Object& itemToFind, int itemsValue) {
    const Item* template_ = itemToFind.GetComponent<Item>();
    if (template_ == nullptr) {
        engine::Log::Write("Search items: " + itemToFind.Name() + " carries no item");
        return std::nullopt;
    }
    // Matching goes by id, not title. For a count of 2 and placed ids 7, 3, 7, 7, a template with
    // id 7 yields the first and third entries, and the fourth is never looked at.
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

std::optional<std::vector<engine::Ref<InventoryItem>>> BkFPSInventoryExtended::SearchItemsForBuilding(
    const BkInventory& inventory, const std::vector<engine::Ref<engine::Object>>& itemsToFind,
    const std::vector<int>& itemsValue) {
    // The two lists pair up by index, so unequal lengths leave some item or amount without its
    // partner.
    if (itemsToFind.size() != itemsValue.size()) {
        engine::Log::Write("Search items for building: " + std::to_string(itemsToFind.size()) +
                           " cost items but " + std::to_string(itemsValue.size()) + " amounts");
        return std::nullopt;
    }
    std::vector<engine::Ref<InventoryItem>> result;
    for (std::size_t i = 0; i < itemsValue.size(); ++i) {
        const engine::Object* costItem = itemsToFind[i].Get();
        if (costItem == nullptr) {
            engine::Log::Write("Search items for building: cost item " + std::to_string(i) + " is missing");
            return std::nullopt;
        }
        auto found = SearchItemWithCount(inventory, *costItem, itemsValue[i]);
        if (!found) {
            return std::nullopt;
        }
        result.insert(result.end(), found->begin(), found->end());
    }
    // With both cost lists empty this is a present but empty list, which a caller must tell apart
    // from none.
    return result;
}

void BkFPSInventoryExtended::UseGrenade(BkInventory& inventory) {
    for (const auto& entry : inventory.inventoryItems) {
        const InventoryItem* placed = entry.Get();
        Item* found = placed != nullptr ? placed->item.Get() : nullptr;
        if (found == nullptr || found->title != "Grenade") {
            continue;
        }
        // The use signal may change the inventory, so what is used is held by reference across it.
        const engine::Ref<InventoryItem> grenade = entry;
        const engine::Ref<Item> item = found;
        // Decided before the signal runs, so a handler that changes the stack size does not alter
        // which branch follows. An item that is not stackable counts as the last one whatever its
        // size says.
        const bool lastOne = !found->stackable || found->stackSize <= 1;
        found->onUseEvent.Invoke();
        if (!lastOne) {
            // A stack of 3 drops to 2 and stays placed; if the handler destroyed the item, there
            // is nothing left to count down.
            if (item != nullptr) {
                --item->stackSize;
            }
        } else if (InventoryItem* used = grenade.Get()) {
            // Removes the widget and the item's object together, and does nothing if the handler
            // already took it out of the inventory.
            inventory.RemoveItem(used);
        }
        // Leaving here limits the use to one grenade and keeps the loop from going on over a list
        // that may have just changed.
        return;
    }
}

}  // namespace BkInventory
