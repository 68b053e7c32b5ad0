#include "inventory/ItemDatabase.h"

#include "inventory/Item.h"

namespace BkInventory {

void ItemDatabase::ScanProjectItems(const std::vector<engine::Ref<Item>>& _items) {
    // Copy first: `_items` may be this asset's own list.
    std::vector<engine::Ref<Item>> fresh(_items.begin(), _items.end());
    items = std::move(fresh);
}

Item* ItemDatabase::FindItem(std::string_view title) const {
    for (const auto& entry : items) {
        if (Item* item = entry.Get(); item != nullptr && item->title == title) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace BkInventory
