#pragma once
// The player's inventory: the main, loot and equipment grids laid out on a UI canvas, and the
// operations that place, find room for, stack, use, drop and remove items. Every change to the
// grids goes through it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Image;
class Object;
class RectTransform;
}  // namespace engine

namespace BkInventory {

class EquipmentPanel;
class GridSlot;
class InventoryItem;
class InventoryManager;
class Item;
class LootBox;

class BkInventory : public engine::Component {
  public:
    engine::Signal OnInventoryItemAdd;
    engine::Signal OnInventoryItemDrop;
    engine::Signal OnInventoryItemRemove;
    // Every placed item in every grid, in order of placement.
    std::vector<engine::Ref<InventoryItem>> inventoryItems;
    // Their order numbers them: panel p owns slot numbers from 100 × (p + 1).
    std::vector<engine::Ref<EquipmentPanel>> equipmentPanels;
    bool dragItemOutsideToDrop = false;
    // Dropped items are put in front of it.
    engine::Ref<engine::Object> player;
    // Entry point of the current level; a dropped item joins the level that holds it.
    engine::Ref<engine::Object> levelPoint;
    float distanceAwayFromPlayerToDrop = 1.0f;
    bool autoEquipItems = true;
    // The cell template: an image carrying a GridSlot and a child text label.
    engine::Ref<engine::Image> cell;
    int cellSize = 70;
    int padding = 0;
    // Main grid: cells across and down.
    int column = 5;
    int row = 4;
    // Loot grid: note the reversed naming, lootRow counts across and lootColumn down.
    int lootColumn = 4;
    int lootRow = 4;
    // Every cell of every grid: main, loot, then each panel, each grid column by column.
    std::vector<engine::Ref<GridSlot>> slots;
    engine::Rgba normalCellColor{1.0f, 1.0f, 1.0f, 0.4f};
    engine::Rgba hoveredCellColor{0.55f, 0.75f, 0.55f, 1.0f};
    engine::Rgba blockedCellColor{0.85f, 0.3f, 0.3f, 1.0f};
    engine::Ref<engine::RectTransform> lootPanel;
    engine::Ref<LootBox> activeLootBox;
    engine::Ref<InventoryManager> inventoryManager;

    void OnCreate() override;
    void OnTick() override;

    // Builds every grid. Runs once; nothing rebuilds the grids later.
    void Initialize();
    // Draws the same layout with cells that are not registered (a designer's view of it).
    void DrawPreview();
    // Destroys at once every active cell in the scene, registered or not.
    void ClearPreview();

    GridSlot* FindSlotByIndex(int x, int y);
    // The cell (cell_x, cell_y) when the whole footprint from it is free, else none.
    GridSlot* CheckFreeSpaceAtSlot(int cell_x, int cell_y, int width, int height);
    // First fit in the main grid: leftmost column first, topmost cell first.
    GridSlot* CheckFreeSpaceForAllSlots(int width, int height);
    GridSlot* CheckFreeSpaceForAllSlotsLoot(int width, int height);
    void MarkSlots(int startSlot_x, int startSlot_y, int width, int height, bool isFree);

    // Places the item at the first free place of the main grid (then auto-equips it).
    bool AddItem(Item* item);
    // Places the item at a given slot number of any grid; the caller knows the footprint is free.
    bool AddItem(Item* item, int x, int y);
    void EquipItem(EquipmentPanel* panel, InventoryItem* item);
    // Consumes the item entirely.
    void RemoveItem(InventoryItem* item);
    // Takes the widget off the grid but keeps the item, inactive under the inventory.
    void RemoveInventoryItem(InventoryItem* item);
    // Puts the item back into the world in front of the player.
    void DropItem(InventoryItem* item);
    void UseItem(InventoryItem* item, bool closeInventory);
    // Splits a stack in two; the split-off half goes to the first free place.
    void SubstractStack(InventoryItem* item);
    // Merges the other stacks of the same id into this one, as far as its maximum allows.
    void AutoStack(InventoryItem* item);
    bool CheckIfItemExist(std::string_view itemTitle) const;

    // Drag preview: the resting colours of every cell; a prospective footprint (free cells
    // hovered, covered ones blocked); a same-kind stack lit whole.
    void DrawRegularSlotsColors();
    void DrawColorsForHoveredSlots(int startSlot_x, int startSlot_y, int width, int height);
    void DrawColorForStackableHoveredSlots(int startSlot_x, int startSlot_y, int width, int height);

    // Opens the window on a container and lays its items out in the loot grid.
    void SearchLootBox(LootBox* lootBox);
    // Lays items out at the first loot cells where they fit, in order; the others are not shown.
    void AddItemsToLoot(const std::vector<engine::Ref<Item>>* items);
    // The placed items that lie in the loot grid, in placement order.
    std::vector<engine::Ref<InventoryItem>> FindItemsLeftInLoot();

    static void RegisterOperations(engine::Operations<BkInventory>& ops);

  private:
    // The placed item's drag and the item action panel change the grids only through the steps
    // below, so that the inventory stays the one writer of cells, panels and stacks.
    friend class InventoryItem;
    friend class InventoryInteraction;

    enum class Grid { Main, Loot, Panel };

    // Takes a placed item off its cells for a drag: attached to the inventory's object where it
    // stands on screen and drawn above its other children, unequipped, its cells free. A lifted
    // item covers nothing until it lands (MoveItem, PutBack) or leaves the grid.
    void LiftItem(InventoryItem& placed);
    // Lands a lifted item with its top-left cell on `topLeft` when the footprint from there is
    // free; on a panel's cell it is equipped there. False, and nothing changed, otherwise.
    bool MoveItem(InventoryItem& placed, const GridSlot& topLeft);
    // Returns a lifted item to where its drag started. When its old cells were taken meanwhile it
    // goes to the first free place of the main grid instead, and into the world in front of the
    // player when none is left.
    void PutBack(InventoryItem& placed);
    // Adds the dragged stack to `target` and removes it, when both are stacks of the same id and
    // the sum stays within the dragged item's maximum. False, and nothing changed, otherwise.
    bool MergeStack(InventoryItem& dragged, InventoryItem& target);
    // Clears the equipped item of the panel that owns the placed item's cell, when it is this
    // item; another item equipped there stays.
    void UnequipItem(const InventoryItem& placed);

    // Makes one cell from the template in `container`, at column c and row r of its grid; the
    // caller registers it.
    GridSlot* MakeCell(engine::Object& container, int c, int r, const std::string& name);
    // The cells of every grid (when the template allows), then the inventory drawn on top.
    void LayOutGrids(bool registerCells);
    void LayOutCells(bool registerCells);
    // A widget made from the cell template, attached to `container`, sized for the item.
    InventoryItem* MakeWidget(engine::Object& container, Item& item);
    // Rests the widget on `topLeft`, in that cell's container, and covers its footprint there.
    void Settle(InventoryItem& placed, const GridSlot& topLeft);
    // Whether every cell that exists in the footprint is free.
    bool CellsFree(int x, int y, int width, int height);
    // Lays a new widget for the item on `target` inside `container` and takes the item in; an
    // `opaque` widget drops the template's tint at once.
    void Place(Item& item, const GridSlot& target, engine::Object& container, bool opaque);
    // The grid's scene object that holds a cell: the container it was laid out in.
    engine::Object* ContainerOf(const GridSlot& slot) const;
    void TakeIntoInventory(InventoryItem& placed, Item& item, int x, int y);
    void AutoEquip(InventoryItem& placed, Item& item, int x, int y);
    GridSlot* FirstFit(int width, int height, Grid grid);
    bool Holds(const InventoryItem& placed) const;
    InventoryItem* PlacedItemOf(const Item& item) const;
    // Every cell that exists in a footprint, each once.
    void ForEachCellIn(int startSlot_x, int startSlot_y, int width, int height,
                       const std::function<void(GridSlot&)>& visit);
    // Gives what is left in the loot grid back to the container being searched.
    void ReturnLoot();
    // Takes the placed item off the list; true when it still covered its cells (a lifted one
    // covers none, and its old cells may be another item's by now).
    bool Forget(const InventoryItem& placed);
    bool Lifted(const InventoryItem& placed) const;
    // Ends the placed item's lift; true when it was lifted.
    bool Land(const InventoryItem& placed);

    // Cells by slot number, so that footprint tests do not scan the cell list for every cell.
    // Rebuilt whenever the cell list changed size; positions point into `slots`.
    void EnsureIndex();
    GridSlot* LookUp(int x, int y);
    static std::uint64_t Key(int x, int y);
    std::unordered_map<std::uint64_t, std::size_t> slotIndex_;
    // Per cell of `slots`: whether it is the first cell of its number, the one lookups return.
    std::vector<bool> firstOfNumber_;
    std::size_t indexedCount_ = static_cast<std::size_t>(-1);
    // Every cell of `slots` before this position is gone or covered and the cell its number
    // resolves to, so first fit of a sized footprint starts here. Only the inventory writes the
    // cells' flags: freeing one moves the position back to it.
    std::size_t coveredPrefix_ = 0;
    // Bounds of the slot numbers that exist, so footprints are walked only where cells can be.
    int minX_ = 0, maxX_ = -1, minY_ = 0, maxY_ = -1;
    bool initialized_ = false;
    // Placed items taken off their cells by a drag that has not ended yet.
    std::vector<engine::Ref<InventoryItem>> lifted_;
    // A search is on: set by SearchLootBox, cleared by the loot return, so that a container
    // destroyed mid-search still ends its search.
    bool searching_ = false;
    // Items of the container being searched that found no room in the loot grid.
    std::vector<engine::Ref<Item>> unshownLoot_;
};

}  // namespace BkInventory
