#pragma once
// A designer-authored list of item records with a lookup by title (a data asset, not a
// component).

#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace BkInventory {

class Item;

class ItemDatabase {
  public:
    std::string databaseName;
    std::vector<engine::Ref<Item>> items;

    // Replaces the list with `_items`, in their order.
    void ScanProjectItems(const std::vector<engine::Ref<Item>>& _items);
    // The first entry whose title equals `title` exactly, or none.
    Item* FindItem(std::string_view title) const;
};

}  // namespace BkInventory
