#pragma once
// A placed item: the widget that stands for an item on a grid, covering width × height cells from
// its top-left cell. The item's own scene object stays inactive under the inventory meanwhile. The
// player moves it with the pointer: it follows a drag, previews where it would land, and on release
// merges onto a stack, moves, equips, drops into the world or glides back.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/ui/BeginDragHandler.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EndDragHandler.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerEnterHandler.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerExitHandler.h"

#include <utility>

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

class InventoryItem : public engine::Component,
                      public engine::PointerClickHandler,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler,
                      public engine::PointerEnterHandler,
                      public engine::PointerExitHandler {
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
    // Glides toward its resting place, or follows the pointer while dragged; updates the count.
    void OnTick() override;

    // A double click uses a consumable or splits a stack; a right double click then drops the rest.
    void OnPointerClick(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    // Previews where the item would land under the pointer.
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;
    void OnPointerEnter(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;
    void ShowTooltip();

    // The top-left cell the footprint takes when the hovered cell is its centre, rounded toward
    // the top-left.
    std::pair<int, int> CalculateShiftedAxes() const;

    static void RegisterOperations(engine::Operations<InventoryItem>& ops);

  private:
    void SetColour(engine::Rgba colour);
};

}  // namespace BkInventory
