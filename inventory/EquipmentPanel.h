#pragma once
// An equipment area of the inventory (a holster, say): a small grid that accepts one item type
// and reports what is equipped in it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/input/KeyCode.h"

#include <string>

namespace BkInventory {

class GridSlot;
class Item;

class EquipmentPanel : public engine::Component {
  public:
    engine::Ref<Item> equipedItem;
    // The item the panel last reported as equipped.
    engine::Ref<Item> lastItem;
    // The panel's top-left cell; set by the inventory's layout.
    engine::Ref<GridSlot> mainSlot;
    // Size of the panel's grid, in cells.
    int width = 1;
    int height = 1;
    engine::Signal OnItemEquip;
    engine::Signal OnItemRemove;
    // The item type this panel accepts.
    std::string allowedItemType;
    // Selects this panel's weapon.
    engine::KeyCode activateKey = engine::KeyCode::None;
};

}  // namespace BkInventory
