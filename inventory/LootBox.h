#pragma once
// A container the player can search: a crate, or a dead character's body. It owns its items, each
// on an inactive scene object; when created it copies the designer's listed items so it holds its
// own, and before any player rig exists it may add random ones.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace BkInventory {

class Item;

class LootBox : public engine::Component {
  public:
    bool spawnRandomItems = false;
    // The contents, in order. The designer lists templates; the container swaps them for copies.
    std::vector<engine::Ref<Item>> lootBoxItems;
    // Templates the random items are drawn from.
    std::vector<engine::Ref<Item>> randomItems;
    int randomItemsCount = 0;

    void OnCreate() override;
};

}  // namespace BkInventory
