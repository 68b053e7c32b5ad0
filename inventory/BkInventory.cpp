#include "inventory/BkInventory.h"

#include "inventory/BkFPSInventoryExtended.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/GridSlot.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace BkInventory {

namespace {

// The template's copies keep their placement on screen as they are attached, as cells do.
void AttachKeepingScreenPlacement(engine::Object& widget, engine::Object& container) {
    if (auto* rect = widget.GetComponent<engine::RectTransform>()) {
        rect->SetParent(&container, true);
    } else {
        widget.SetParent(&container, true);
    }
}

// A widget resting on a grid is measured in its container's units, as the cells are: attached
// from elsewhere it would keep the scale that held its old size on screen, and under a canvas
// scale factor other than 1 it would cover only part of its cells.
void AttachToGrid(engine::Object& widget, engine::Object& container) {
    AttachKeepingScreenPlacement(widget, container);
    const engine::Vec3 scale = widget.LocalScale();
    widget.SetLocalScale({1.0f, 1.0f, scale.z});
}

engine::Vec2 LayoutPositionOf(const engine::Object& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->anchoredPosition.Value() : engine::Vec2{0.0f};
}

engine::Image* ImageOf(GridSlot& slot) {
    if (engine::Image* image = slot.image.Get()) {
        return image;
    }
    return slot.GetObject().GetComponent<engine::Image>();
}

std::string CellName(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }

}  // namespace

void BkInventory::RegisterOperations(engine::Operations<BkInventory>& ops) {
    ops.Add("Initialize", &BkInventory::Initialize);
    ops.Add("DrawPreview", &BkInventory::DrawPreview);
    ops.Add("ClearPreview", &BkInventory::ClearPreview);
}

void BkInventory::OnCreate() {
    if (auto* canvas = GetObject().GetComponentInParent<engine::Canvas>()) {
        canvas->SetEnabled(true);
    }
    Initialize();
}

void BkInventory::OnTick() {
    // Weapons read the ammo list between ticks, so it is a fresh list every time.
    std::vector<engine::Ref<InventoryItem>> ammo;
    for (const auto& entry : inventoryItems) {
        const InventoryItem* placed = entry.Get();
        if (placed == nullptr) {
            continue;
        }
        if (const Item* item = placed->item.Get(); item != nullptr && item->type == "Ammo") {
            ammo.push_back(entry);
        }
    }
    BkFPSInventoryExtended::ammoItems = std::move(ammo);

    // The window closed on a container: what is left in the loot grid is the container's now.
    if (!InventoryManager::showInventory && (activeLootBox != nullptr || searching_)) {
        ReturnLoot();
    }
}

// --- Layout ----------------------------------------------------------------------------------------

void BkInventory::Initialize() {
    if (initialized_) {
        return;
    }
    initialized_ = true;
    // While no player rig is registered this is a fresh scene: stray cells left in it go.
    if (SaveData::instance == nullptr) {
        ClearPreview();
    }
    inventoryManager = GetWorld().FindFirst<InventoryManager>();
    LayOutGrids(true);
}

void BkInventory::DrawPreview() {
    ClearPreview();
    LayOutGrids(false);
}

void BkInventory::ClearPreview() {
    // The inventory is created while its hierarchy is being switched on: its own children and its
    // later siblings are not marked active yet, so a search would miss their cells. Every object
    // that is switched on all the way up counts as active here.
    const auto switchedOn = [](const engine::Object& object) {
        for (const engine::Object* o = &object; o != nullptr; o = o->Parent()) {
            if (!o->ActiveSelf() || o->IsPendingDestroy() || o->IsDestroyed()) {
                return false;
            }
        }
        return true;
    };
    // Gather first: destroying a cell also destroys any cell below it.
    std::vector<engine::Ref<engine::Object>> doomed;
    for (engine::Object* object : GetWorld().AllObjects()) {
        if (object->GetComponent<GridSlot>() != nullptr && switchedOn(*object) &&
            object->Name() != "Utility object (Don't delete!)") {
            doomed.emplace_back(object);
        }
    }
    for (const auto& object : doomed) {
        if (engine::Object* o = object.Get(); o != nullptr && !o->IsDestroyed()) {
            GetWorld().DestroyImmediate(*o);
        }
    }
}

void BkInventory::LayOutGrids(bool registerCells) {
    if (cell == nullptr || cell->GetObject().GetComponent<GridSlot>() == nullptr) {
        engine::Log::Write("Inventory cell template is missing or carries no grid slot");
    } else {
        LayOutCells(registerCells);
    }
    // Drawn above its siblings, with or without cells.
    GetObject().SetAsLastSibling();
}

void BkInventory::LayOutCells(bool registerCells) {
    engine::Object& self = GetObject();
    for (int c = 0; c < column; ++c) {
        for (int r = 0; r < row; ++r) {
            GridSlot* slot = MakeCell(self, c, r, CellName(c, r));
            if (registerCells) {
                slot->x = c;
                slot->y = r;
                slots.emplace_back(slot);
            }
        }
    }
    if (engine::RectTransform* loot = lootPanel.Get()) {
        for (int c = 0; c < lootRow; ++c) {
            for (int r = 0; r < lootColumn; ++r) {
                // Named by its place in the loot panel, not by its slot number.
                GridSlot* slot = MakeCell(loot->GetObject(), c, r, CellName(c, r));
                if (registerCells) {
                    slot->x = 9000 + c;
                    slot->y = 9000 + r;
                    slot->isLoot = true;
                    slots.emplace_back(slot);
                }
            }
        }
    }
    for (std::size_t p = 0; p < equipmentPanels.size(); ++p) {
        EquipmentPanel* panel = equipmentPanels[p].Get();
        if (panel == nullptr) {
            continue;
        }
        const int b = 100 * (static_cast<int>(p) + 1);
        for (int c = 0; c < panel->width; ++c) {
            for (int r = 0; r < panel->height; ++r) {
                GridSlot* slot = MakeCell(panel->GetObject(), c, r, CellName(b + c, b + r));
                if (registerCells) {
                    slot->x = b + c;
                    slot->y = b + r;
                    slot->equipmentPanel = panel;
                    slots.emplace_back(slot);
                    if (c == 0 && r == 0) {
                        panel->mainSlot = slot;
                    }
                }
            }
        }
    }
}

GridSlot* BkInventory::MakeCell(engine::Object& container, int c, int r, const std::string& name) {
    engine::Object& widget = GetWorld().Instantiate(cell->GetObject());
    AttachKeepingScreenPlacement(widget, container);
    if (auto* rect = widget.GetComponent<engine::RectTransform>()) {
        const float side = static_cast<float>(cellSize - padding);
        rect->SetSize({side, side});
        rect->anchoredPosition = {static_cast<float>(padding + c * cellSize),
                                  static_cast<float>(padding - r * cellSize)};
        rect->SetLocalScale({1.0f, 1.0f, 0.0f});
    } else {
        widget.SetLocalScale({1.0f, 1.0f, 0.0f});
    }
    widget.SetName(name);
    GridSlot* slot = widget.GetComponent<GridSlot>();
    slot->free = true;
    if (engine::Image* image = ImageOf(*slot)) {
        image->color = normalCellColor;
    }
    return slot;
}

engine::Object* BkInventory::ContainerOf(const GridSlot& slot) const { return slot.GetObject().Parent(); }

// --- Cell index --------------------------------------------------------------------------------------

std::uint64_t BkInventory::Key(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

void BkInventory::EnsureIndex() {
    if (indexedCount_ == slots.size()) {
        return;
    }
    slotIndex_.clear();
    slotIndex_.reserve(slots.size());
    firstOfNumber_.assign(slots.size(), false);
    minX_ = minY_ = std::numeric_limits<int>::max();
    maxX_ = maxY_ = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const GridSlot* slot = slots[i].Get();
        if (slot == nullptr) {
            continue;
        }
        // The first cell of a number wins, as a scan of the list would find it.
        firstOfNumber_[i] = slotIndex_.emplace(Key(slot->x, slot->y), i).second;
        minX_ = std::min(minX_, slot->x);
        maxX_ = std::max(maxX_, slot->x);
        minY_ = std::min(minY_, slot->y);
        maxY_ = std::max(maxY_, slot->y);
    }
    if (slotIndex_.empty()) {
        minX_ = minY_ = 0;
        maxX_ = maxY_ = -1;
    }
    indexedCount_ = slots.size();
    coveredPrefix_ = 0;
}

GridSlot* BkInventory::LookUp(int x, int y) {
    EnsureIndex();
    auto it = slotIndex_.find(Key(x, y));
    if (it == slotIndex_.end()) {
        return nullptr;
    }
    GridSlot* slot = slots[it->second].Get();
    if (slot != nullptr && slot->x == x && slot->y == y) {
        return slot;
    }
    // The indexed cell was destroyed since: a later cell of the same number may still exist.
    for (std::size_t i = it->second + 1; i < slots.size(); ++i) {
        if (GridSlot* s = slots[i].Get(); s != nullptr && s->x == x && s->y == y) {
            return s;
        }
    }
    return nullptr;
}

// --- Room ----------------------------------------------------------------------------------------

GridSlot* BkInventory::FindSlotByIndex(int x, int y) { return LookUp(x, y); }

GridSlot* BkInventory::CheckFreeSpaceAtSlot(int cell_x, int cell_y, int width, int height) {
    // An empty footprint has no cells to test, however wide it is.
    if (width <= 0 || height <= 0) {
        return FindSlotByIndex(cell_x, cell_y);
    }
    // 64-bit bounds: a footprint near the end of the int range must not wrap around.
    const std::int64_t endX = static_cast<std::int64_t>(cell_x) + width;
    const std::int64_t endY = static_cast<std::int64_t>(cell_y) + height;
    for (std::int64_t i = cell_x; i < endX; ++i) {
        for (std::int64_t j = cell_y; j < endY; ++j) {
            if (i > std::numeric_limits<int>::max() || j > std::numeric_limits<int>::max()) {
                return nullptr;
            }
            const GridSlot* slot = LookUp(static_cast<int>(i), static_cast<int>(j));
            if (slot == nullptr || !slot->free) {
                return nullptr;
            }
        }
    }
    return FindSlotByIndex(cell_x, cell_y);
}

GridSlot* BkInventory::FirstFit(int width, int height, Grid grid) {
    EnsureIndex();
    // A sized footprint passes over the covered prefix without looking at it, and stretches the
    // prefix while it finds more of it; an empty footprint fits on covered cells too.
    const bool sized = width > 0 && height > 0;
    bool inPrefix = sized;
    for (std::size_t k = sized ? coveredPrefix_ : 0; k < slots.size(); ++k) {
        GridSlot* slot = slots[k].Get();
        if (inPrefix) {
            if (slot == nullptr || (!slot->free && firstOfNumber_[k])) {
                coveredPrefix_ = k + 1;
                continue;
            }
            inPrefix = false;
        }
        if (slot == nullptr) {
            continue;
        }
        const bool panelCell = slot->equipmentPanel != nullptr;
        const bool wanted = grid == Grid::Main ? (!slot->isLoot && !panelCell) : (slot->isLoot && !panelCell);
        if (!wanted) {
            continue;
        }
        // Most candidates are covered: when the candidate is the cell its own number resolves to,
        // its flag settles it without a lookup.
        if (!slot->free && firstOfNumber_[k] && width > 0 && height > 0) {
            continue;
        }
        if (CheckFreeSpaceAtSlot(slot->x, slot->y, width, height) != nullptr) {
            return slot;
        }
    }
    return nullptr;
}

GridSlot* BkInventory::CheckFreeSpaceForAllSlots(int width, int height) {
    return FirstFit(width, height, Grid::Main);
}

GridSlot* BkInventory::CheckFreeSpaceForAllSlotsLoot(int width, int height) {
    return FirstFit(width, height, Grid::Loot);
}

void BkInventory::MarkSlots(int startSlot_x, int startSlot_y, int width, int height, bool isFree) {
    ForEachCellIn(startSlot_x, startSlot_y, width, height, [&](GridSlot& slot) {
        slot.free = isFree;
        if (isFree) {
            // The cell's number resolves no later than its own place in the list.
            if (auto it = slotIndex_.find(Key(slot.x, slot.y)); it != slotIndex_.end()) {
                coveredPrefix_ = std::min(coveredPrefix_, it->second);
            }
        }
        if (engine::Image* image = ImageOf(slot)) {
            image->color = isFree ? normalCellColor : hoveredCellColor;
        }
    });
}

void BkInventory::ForEachCellIn(int startSlot_x, int startSlot_y, int width, int height,
                                const std::function<void(GridSlot&)>& visit) {
    EnsureIndex();
    // Numbers without a cell are skipped, so only the part of the footprint where cells can be is
    // walked; a footprint larger than the cell list walks the list instead.
    const std::int64_t fromX = std::max<std::int64_t>(startSlot_x, minX_);
    const std::int64_t toX =
        std::min<std::int64_t>(static_cast<std::int64_t>(startSlot_x) + width - 1, maxX_);
    const std::int64_t fromY = std::max<std::int64_t>(startSlot_y, minY_);
    const std::int64_t toY =
        std::min<std::int64_t>(static_cast<std::int64_t>(startSlot_y) + height - 1, maxY_);
    if (fromX > toX || fromY > toY) {
        return;
    }
    if ((toX - fromX + 1) * (toY - fromY + 1) > static_cast<std::int64_t>(slots.size())) {
        for (const auto& entry : slots) {
            GridSlot* slot = entry.Get();
            // Only the cell a number resolves to is visited, as a walk over the numbers would.
            if (slot != nullptr && slot->x >= fromX && slot->x <= toX && slot->y >= fromY && slot->y <= toY &&
                LookUp(slot->x, slot->y) == slot) {
                visit(*slot);
            }
        }
        return;
    }
    for (std::int64_t i = fromX; i <= toX; ++i) {
        for (std::int64_t j = fromY; j <= toY; ++j) {
            if (GridSlot* slot = LookUp(static_cast<int>(i), static_cast<int>(j))) {
                visit(*slot);
            }
        }
    }
}

// --- Drag preview ----------------------------------------------------------------------------------

void BkInventory::DrawRegularSlotsColors() {
    for (const auto& entry : slots) {
        if (GridSlot* slot = entry.Get()) {
            if (engine::Image* image = ImageOf(*slot)) {
                image->color = slot->free ? normalCellColor : hoveredCellColor;
            }
        }
    }
}

void BkInventory::DrawColorsForHoveredSlots(int startSlot_x, int startSlot_y, int width, int height) {
    ForEachCellIn(startSlot_x, startSlot_y, width, height, [&](GridSlot& slot) {
        if (engine::Image* image = ImageOf(slot)) {
            image->color = slot.free ? hoveredCellColor : blockedCellColor;
        }
    });
}

void BkInventory::DrawColorForStackableHoveredSlots(int startSlot_x, int startSlot_y, int width, int height) {
    ForEachCellIn(startSlot_x, startSlot_y, width, height, [&](GridSlot& slot) {
        if (engine::Image* image = ImageOf(slot)) {
            image->color = hoveredCellColor;
        }
    });
}

// --- Placement -------------------------------------------------------------------------------------

InventoryItem* BkInventory::MakeWidget(engine::Object& container, Item& item) {
    engine::Object& widget = GetWorld().Instantiate(cell->GetObject());
    auto* placed = widget.AddComponent<InventoryItem>();
    AttachToGrid(widget, container);
    if (auto* rect = widget.GetComponent<engine::RectTransform>()) {
        rect->SetSize({static_cast<float>(cellSize * item.width - padding),
                       static_cast<float>(cellSize * item.height - padding)});
    }
    return placed;
}

void BkInventory::TakeIntoInventory(InventoryItem& placed, Item& item, int x, int y) {
    MarkSlots(x, y, placed.width, placed.height, false);
    // The widget is only a picture of the item: it must never count as a cell.
    if (GridSlot* own = placed.GetObject().GetComponent<GridSlot>()) {
        GetWorld().DestroyImmediate(*own);
    }
    inventoryItems.emplace_back(&placed);
    engine::Object& itemObject = item.GetObject();
    itemObject.SetParent(&GetObject(), true);
    itemObject.SetActive(false);
}

void BkInventory::AutoEquip(InventoryItem& placed, Item& item, int x, int y) {
    if (!autoEquipItems) {
        return;
    }
    for (const auto& entry : equipmentPanels) {
        EquipmentPanel* panel = entry.Get();
        // A panel without cells has nowhere to hold the item.
        if (panel == nullptr || panel->allowedItemType != item.type || panel->equipedItem != nullptr ||
            panel->mainSlot == nullptr) {
            continue;
        }
        EquipItem(panel, &placed);
        placed.myEquipmentPanel = panel;
        MarkSlots(x, y, item.width, item.height, true);
        return;
    }
}

bool BkInventory::AddItem(Item* item) {
    if (item == nullptr) {
        return false;
    }
    if (cell == nullptr) {
        engine::Log::Write("Inventory cell template is missing");
        return false;
    }
    GridSlot* slot = CheckFreeSpaceForAllSlots(item->width, item->height);
    if (slot == nullptr) {
        engine::Log::Write("Not enough space to pickup item");
        return false;
    }
    Place(*item, *slot, GetObject(), true);
    return true;
}

bool BkInventory::AddItem(Item* item, int x, int y) {
    if (item == nullptr) {
        return false;
    }
    if (cell == nullptr) {
        engine::Log::Write("Inventory cell template is missing");
        return false;
    }
    GridSlot* target = FindSlotByIndex(x, y);
    if (target == nullptr) {
        return false;
    }
    engine::Object* container = ContainerOf(*target);
    // The colour stays the template's until the widget is first dragged.
    Place(*item, *target, container != nullptr ? *container : GetObject(), false);
    return true;
}

void BkInventory::Place(Item& item, const GridSlot& target, engine::Object& container, bool opaque) {
    const engine::Vec2 position = LayoutPositionOf(target.GetObject());
    const int x = target.x;
    const int y = target.y;
    InventoryItem* placed = MakeWidget(container, item);
    if (placed->m_rect != nullptr) {
        placed->m_rect->anchoredPosition = position;
    }
    if (engine::Image* image = placed->GetObject().GetComponent<engine::Image>()) {
        if (opaque) {
            image->color = {1.0f, 1.0f, 1.0f, 1.0f};
        }
        image->sprite = item.icon;
    }
    placed->item = &item;
    placed->finalPosition = position;
    placed->x = x;
    placed->y = y;
    placed->width = item.width;
    placed->height = item.height;
    placed->inventory = this;
    TakeIntoInventory(*placed, item, x, y);
    AutoEquip(*placed, item, x, y);
    OnInventoryItemAdd.Invoke();
}

void BkInventory::EquipItem(EquipmentPanel* panel, InventoryItem* item) {
    if (panel == nullptr || item == nullptr) {
        return;
    }
    GridSlot* mainSlot = panel->mainSlot.Get();
    if (mainSlot == nullptr) {
        engine::Log::Write("Equipment panel " + panel->GetObject().Name() + " has no cells to equip into");
        return;
    }
    // A footprint larger than the panel covers only the panel cells that exist.
    Settle(*item, *mainSlot);
    panel->equipedItem = item->item;
}

void BkInventory::Settle(InventoryItem& placed, const GridSlot& topLeft) {
    if (engine::Object* container = ContainerOf(topLeft)) {
        AttachToGrid(placed.GetObject(), *container);
    }
    placed.finalPosition = LayoutPositionOf(topLeft.GetObject());
    placed.x = topLeft.x;
    placed.y = topLeft.y;
    MarkSlots(placed.x, placed.y, placed.width, placed.height, false);
    Land(placed);
}

bool BkInventory::CellsFree(int x, int y, int width, int height) {
    bool free = true;
    ForEachCellIn(x, y, width, height, [&](GridSlot& slot) { free = free && slot.free; });
    return free;
}

// --- Moving placed items ---------------------------------------------------------------------------

bool BkInventory::Lifted(const InventoryItem& placed) const {
    return std::any_of(lifted_.begin(), lifted_.end(),
                       [&](const engine::Ref<InventoryItem>& entry) { return entry.Get() == &placed; });
}

bool BkInventory::Land(const InventoryItem& placed) {
    return std::erase_if(lifted_,
                         [&](const engine::Ref<InventoryItem>& entry) { return entry.Get() == &placed; }) > 0;
}

void BkInventory::LiftItem(InventoryItem& placed) {
    // Lifting twice would free cells another item may cover by now.
    if (!Holds(placed) || Lifted(placed)) {
        return;
    }
    // Drags that never ended (their widget went meanwhile) leave dead entries behind.
    std::erase_if(lifted_, [](const engine::Ref<InventoryItem>& entry) { return entry == nullptr; });
    engine::Object& widget = placed.GetObject();
    AttachKeepingScreenPlacement(widget, GetObject());
    widget.SetAsLastSibling();
    UnequipItem(placed);
    // Its own cells are free for the drag, so it may land overlapping its old place.
    MarkSlots(placed.x, placed.y, placed.width, placed.height, true);
    lifted_.emplace_back(&placed);
}

bool BkInventory::MoveItem(InventoryItem& placed, const GridSlot& topLeft) {
    if (!Lifted(placed) || !Holds(placed) ||
        CheckFreeSpaceAtSlot(topLeft.x, topLeft.y, placed.width, placed.height) == nullptr) {
        return false;
    }
    Settle(placed, topLeft);
    if (EquipmentPanel* panel = topLeft.equipmentPanel.Get()) {
        panel->equipedItem = placed.item;
        placed.myEquipmentPanel = panel;
    } else {
        placed.myEquipmentPanel = nullptr;
    }
    return true;
}

void BkInventory::PutBack(InventoryItem& placed) {
    if (!Lifted(placed) || !Holds(placed)) {
        return;
    }
    if (CellsFree(placed.x, placed.y, placed.width, placed.height)) {
        // It glides back from the inventory's object, where the drag left it.
        placed.finalPosition = placed.lastPosition;
        MarkSlots(placed.x, placed.y, placed.width, placed.height, false);
        Land(placed);
        // Equipped again, unless another item took the panel meanwhile.
        if (EquipmentPanel* panel = placed.myEquipmentPanel.Get();
            panel != nullptr && panel->equipedItem == nullptr) {
            panel->equipedItem = placed.item;
        }
        return;
    }
    // Something was placed on its old cells during the drag (a pickup, say).
    placed.myEquipmentPanel = nullptr;
    if (GridSlot* slot = CheckFreeSpaceForAllSlots(placed.width, placed.height)) {
        Settle(placed, *slot);
        return;
    }
    DropItem(&placed);
}

bool BkInventory::MergeStack(InventoryItem& dragged, InventoryItem& target) {
    Item* record = dragged.item.Get();
    Item* other = target.item.Get();
    if (&dragged == &target || record == nullptr || other == nullptr || !Holds(dragged) || !Holds(target) ||
        !record->stackable || other->id != record->id ||
        static_cast<std::int64_t>(record->maxStackSize) <
            static_cast<std::int64_t>(other->stackSize) + record->stackSize) {
        return false;
    }
    other->stackSize += record->stackSize;
    RemoveItem(&dragged);
    return true;
}

void BkInventory::UnequipItem(const InventoryItem& placed) {
    if (!Holds(placed) || placed.item == nullptr) {
        return;
    }
    if (const GridSlot* own = FindSlotByIndex(placed.x, placed.y)) {
        if (EquipmentPanel* panel = own->equipmentPanel.Get();
            panel != nullptr && panel->equipedItem == placed.item) {
            panel->equipedItem = nullptr;
        }
    }
}

// --- Removal ---------------------------------------------------------------------------------------

bool BkInventory::Holds(const InventoryItem& placed) const {
    return std::any_of(inventoryItems.begin(), inventoryItems.end(),
                       [&](const engine::Ref<InventoryItem>& entry) { return entry.Get() == &placed; });
}

bool BkInventory::Forget(const InventoryItem& placed) {
    std::erase_if(inventoryItems,
                  [&](const engine::Ref<InventoryItem>& entry) { return entry.Get() == &placed; });
    return !Land(placed);
}

void BkInventory::RemoveItem(InventoryItem* item) {
    // A placed item that already left the grid covers nothing: freeing its old footprint again
    // would free cells that another item may cover by now.
    if (item == nullptr || !Holds(*item)) {
        return;
    }
    const int x = item->x, y = item->y, width = item->width, height = item->height;
    const bool covering = Forget(*item);
    engine::Object* itemObject = item->item != nullptr ? &item->item->GetObject() : nullptr;
    GetWorld().Destroy(item->GetObject());
    if (itemObject != nullptr) {
        GetWorld().Destroy(*itemObject);
    }
    OnInventoryItemRemove.Invoke();
    if (covering) {
        MarkSlots(x, y, width, height, true);
    }
}

void BkInventory::RemoveInventoryItem(InventoryItem* item) {
    if (item == nullptr || !Holds(*item)) {
        return;
    }
    const int x = item->x, y = item->y, width = item->width, height = item->height;
    const bool covering = Forget(*item);
    GetWorld().Destroy(item->GetObject());
    if (covering) {
        MarkSlots(x, y, width, height, true);
    }
}

void BkInventory::DropItem(InventoryItem* item) {
    if (item == nullptr || !Holds(*item)) {
        return;
    }
    const int x = item->x, y = item->y, width = item->width, height = item->height;
    if (Item* record = item->item.Get()) {
        engine::Object& itemObject = record->GetObject();
        itemObject.SetActive(true);
        if (const engine::Object* p = player.Get()) {
            itemObject.SetPosition(p->Position() + p->Forward() * distanceAwayFromPlayerToDrop);
        }
        // Through the level point's parent, so the object leaves the player rig and becomes a
        // top-level object of the level that holds the level point.
        if (const engine::Object* point = levelPoint.Get()) {
            itemObject.SetParent(point->Parent(), true);
        }
        itemObject.SetParent(nullptr, true);
    }
    const bool covering = Forget(*item);
    GetWorld().Destroy(item->GetObject());
    OnInventoryItemDrop.Invoke();
    if (covering) {
        MarkSlots(x, y, width, height, true);
    }
}

// --- Stacks and use --------------------------------------------------------------------------------

void BkInventory::UseItem(InventoryItem* item, bool closeInventory) {
    // A placed item used up earlier in this frame still exists until the frame ends: using it
    // again would spend a unit that is gone.
    if (item == nullptr || item->item == nullptr || !Holds(*item)) {
        return;
    }
    Item& record = *item->item;
    engine::Log::Write("Use item " + record.title);
    const bool unitsLeft = record.stackable && record.stackSize > 1;
    record.onUseEvent.Invoke();
    if (unitsLeft) {
        record.stackSize -= 1;
    } else {
        RemoveItem(item);
    }
    if (closeInventory) {
        InventoryManager::showInventory = false;
    }
}

void BkInventory::SubstractStack(InventoryItem* item) {
    // Splitting a stack that already left the grid would bring its units back as a new item.
    if (item == nullptr || item->item == nullptr || !Holds(*item)) {
        return;
    }
    Item& record = *item->item;
    if (record.stackSize < 2 || !record.stackable) {
        return;
    }
    if (CheckFreeSpaceForAllSlots(item->width, item->height) == nullptr) {
        return;
    }
    engine::Object& original = record.GetObject();
    original.SetActive(true);
    engine::Object& copyObject = GetWorld().Instantiate(original);
    Item* copy = copyObject.GetComponent<Item>();
    const int n = record.stackSize;
    record.stackSize = n / 2;
    copy->stackSize = n - n / 2;
    if (!AddItem(copy)) {
        // The copy's footprint found no room after all: the units go back rather than lie in
        // the world.
        record.stackSize = n;
        GetWorld().DestroyImmediate(copyObject);
        original.SetActive(false);
        return;
    }
    copyObject.SetName(original.Name());
    original.SetActive(false);
}

void BkInventory::AutoStack(InventoryItem* item) {
    // Stacks merged into one that already left the grid would be lost with it.
    if (item == nullptr || item->item == nullptr || !Holds(*item)) {
        return;
    }
    Item& record = *item->item;
    std::vector<engine::Ref<InventoryItem>> others;
    for (const auto& entry : inventoryItems) {
        const InventoryItem* other = entry.Get();
        if (other != nullptr && other != item && other->item != nullptr && other->item->id == record.id) {
            others.push_back(entry);
        }
    }
    for (const auto& entry : others) {
        InventoryItem* other = entry.Get();
        if (other != nullptr && other->item != nullptr) {
            const std::int64_t sum = static_cast<std::int64_t>(record.stackSize) + other->item->stackSize;
            if (record.maxStackSize >= sum) {
                record.stackSize = static_cast<int>(sum);
                RemoveItem(other);
            }
        }
        if (record.stackSize == record.maxStackSize) {
            return;
        }
    }
}

// --- Loot ----------------------------------------------------------------------------------------

void BkInventory::SearchLootBox(LootBox* lootBox) {
    if (lootBox == nullptr) {
        return;
    }
    if (InventoryManager* manager = inventoryManager.Get()) {
        manager->mode = InventoryManager::ActiveMode::loot;
    }
    InventoryManager::showInventory = true;
    // Its items lie in the loot grid already: laid out again, they would come back twice, and
    // one the player dropped into the world meanwhile would be pulled back in.
    if (activeLootBox == lootBox) {
        return;
    }
    // Another container's search has not ended yet: its loot goes back to it first, not to this one.
    if (activeLootBox != nullptr || searching_) {
        ReturnLoot();
    }
    activeLootBox = lootBox;
    searching_ = true;
    AddItemsToLoot(&lootBox->lootBoxItems);
}

void BkInventory::AddItemsToLoot(const std::vector<engine::Ref<Item>>* items) {
    if (items == nullptr) {
        return;
    }
    // The list may belong to the container whose items are being placed: walk a copy.
    const std::vector<engine::Ref<Item>> toPlace = *items;
    for (const auto& entry : toPlace) {
        Item* item = entry.Get();
        // An item already on a grid or already held back would come back twice.
        if (item == nullptr || PlacedItemOf(*item) != nullptr ||
            std::find(unshownLoot_.begin(), unshownLoot_.end(), item) != unshownLoot_.end()) {
            continue;
        }
        GridSlot* slot = CheckFreeSpaceForAllSlotsLoot(item->width, item->height);
        if (slot == nullptr || !AddItem(item, slot->x, slot->y)) {
            // Not shown, but still the container's: it goes back with the loot return.
            unshownLoot_.emplace_back(item);
        }
    }
}

std::vector<engine::Ref<InventoryItem>> BkInventory::FindItemsLeftInLoot() {
    std::vector<engine::Ref<InventoryItem>> left;
    for (const auto& entry : inventoryItems) {
        InventoryItem* placed = entry.Get();
        if (placed == nullptr) {
            continue;
        }
        const GridSlot* slot = FindSlotByIndex(placed->x, placed->y);
        if (slot == nullptr || !slot->isLoot) {
            continue;
        }
        if (std::none_of(left.begin(), left.end(),
                         [&](const engine::Ref<InventoryItem>& known) { return known.Get() == placed; })) {
            left.push_back(entry);
        }
    }
    return left;
}

void BkInventory::ReturnLoot() {
    // A container destroyed mid-search is gone with its contents: the loot grid is emptied all
    // the same, so that none of it passes to the next container searched.
    LootBox* box = activeLootBox.Get();
    if (box != nullptr) {
        box->lootBoxItems.clear();
    }
    for (const auto& entry : FindItemsLeftInLoot()) {
        InventoryItem* placed = entry.Get();
        if (placed == nullptr) {
            continue;
        }
        if (box != nullptr && placed->item != nullptr) {
            box->lootBoxItems.push_back(placed->item);
        }
        RemoveInventoryItem(placed);
    }
    // What found no room in the loot grid was never offered to the player: it stays in the box,
    // after what the grid held.
    for (const auto& entry : unshownLoot_) {
        if (Item* item = entry.Get(); box != nullptr && item != nullptr && PlacedItemOf(*item) == nullptr) {
            box->lootBoxItems.push_back(entry);
        }
    }
    unshownLoot_.clear();
    activeLootBox = nullptr;
    searching_ = false;
}

InventoryItem* BkInventory::PlacedItemOf(const Item& item) const {
    for (const auto& entry : inventoryItems) {
        if (InventoryItem* placed = entry.Get(); placed != nullptr && placed->item.Get() == &item) {
            return placed;
        }
    }
    return nullptr;
}

bool BkInventory::CheckIfItemExist(std::string_view itemTitle) const {
    return std::any_of(
        inventoryItems.begin(), inventoryItems.end(), [&](const engine::Ref<InventoryItem>& entry) {
            const InventoryItem* placed = entry.Get();
            return placed != nullptr && placed->item != nullptr && placed->item->title == itemTitle;
        });
}

}  // namespace BkInventory
