#include "inventory/ItemDatabase.h"

#include "inventory/Item.h"

namespace BkInventory {

void ItemDatabase::ScanProjectItems(const std::vector<engine::Ref<Item>>& _items) {
    // Assigning a vector to itself leaves it as it is, so `_items` may be this asset's own list.
    items = _items;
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
