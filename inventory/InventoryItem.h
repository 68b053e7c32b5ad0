#pragma once
// A placed item: the widget that stands for an item on a grid, covering width × height cells from
// its top-left cell. The item's own scene object stays inactive under the inventory meanwhile.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/ui/PointerEvent.h"

class SoundManager;

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace BkInventory {

class BkInventory;
class EquipmentPanel;
class GridSlot;
class Item;

class InventoryItem : public engine::Component {
  public:
    // Slot number of the top-left cell covered.
    int x = 0;
    int y = 0;
    // Footprint, copied from the item when placed.
    int width = 1;
    int height = 1;
    engine::Ref<engine::Image> image;
    engine::Ref<Item> item;
    engine::Ref<engine::RectTransform> m_rect;
    engine::Ref<BkInventory> inventory;
    // The latest pointer event of the current drag.
    engine::PointerEvent dragEventData;
    // True while the widget is being dragged.
    bool drag = false;
    // Layout position at the start of the current drag.
    engine::Vec2 lastPosition{0.0f};
    // Layout position the widget glides to while not dragged.
    engine::Vec2 finalPosition{0.0f};
    // Shows the stack count; a child of the widget.
    engine::Ref<engine::Text> stackText;
    // Cell under the pointer during a drag.
    engine::Ref<GridSlot> hoveredSlot;
    engine::Ref<SoundManager> soundManager;
    // The panel this item was equipped into, by auto-equip or by a drop on the panel.
    engine::Ref<EquipmentPanel> myEquipmentPanel;

    // Fills whichever of its references are still empty.
    void OnEnable() override;
};

}  // namespace BkInventory
