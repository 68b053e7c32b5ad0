#pragma once
// The contents of a scene's loot boxes, as kept in its "_lootboxData" and "_persistenceLoot" files.
// Every member is a bar-terminated list (see BarList): element k of itemNames and stackSize holds
// the titles and stack sizes of the box named k-th in lootBoxSceneNames.

#include <string>
#include <vector>

namespace BkInventory {

struct LootBoxData {
    // Scene-object names of the loot boxes, in the order they were gathered.
    std::string lootBoxSceneNames;
    // Per box: the titles of its items, in the box's list order.
    std::vector<std::string> itemNames;
    // Per box: the stack sizes of those items, as decimal integers.
    std::vector<std::string> stackSize;

    LootBoxData() = default;
};

}  // namespace BkInventory
