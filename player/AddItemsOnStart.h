#pragma once
// Fills the inventory at the start of a scene: on its first frame tick a copy of each listed item
// template goes into the inventory, as if picked up. Copies that find no room stay in the scene.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace BkInventory {
class Item;
}

class AddItemsOnStart : public engine::Component {
  public:
    std::vector<engine::Ref<BkInventory::Item>> items;
    // Done; it never runs again.
    bool spawned = false;

    void OnTick() override;
};
