#pragma once
// One square cell of an inventory grid: its slot number, whether an item covers it, and which grid
// it belongs to.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

namespace BkInventory {

class EquipmentPanel;

class GridSlot : public engine::Component {
  public:
    // True while no placed item covers the cell.
    bool free = true;
    // Slot number: main grid from (0, 0), loot grid from (9000, 9000), panel p from 100 × (p + 1).
    int x = 0;
    int y = 0;
    // The cell's own image, whose colour shows its state.
    engine::Ref<engine::Image> image;
    // The panel that owns the cell; none for main and loot cells.
    engine::Ref<EquipmentPanel> equipmentPanel;
    bool isLoot = false;

    void OnEnable() override;
};

}  // namespace BkInventory
