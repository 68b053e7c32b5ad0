#include "inventory/InventoryItem.h"

#include "inventory/BkInventory.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/GridSlot.h"
#include "inventory/Item.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/shooter/Consumable.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/SoundManager.h"

#include <algorithm>
#include <string>

namespace BkInventory {

namespace {

// How the pointer's hit object counts for a drop: a placed item, a cell, or neither.
InventoryItem* AsPlacedItem(engine::Object* object) {
    if (object == nullptr || object->GetComponent<GridSlot>() != nullptr) {
        return nullptr;
    }
    return object->GetComponent<InventoryItem>();
}

GridSlot* AsCell(engine::Object* object) {
    if (object == nullptr || object->GetComponent<InventoryItem>() != nullptr) {
        return nullptr;
    }
    return object->GetComponent<GridSlot>();
}

engine::Vec2 LayoutPositionOf(const GridSlot& slot) {
    const auto* rect = slot.GetObject().GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->anchoredPosition : engine::Vec2{0.0f};
}

void AttachKeepingScreenPlacement(engine::Object& widget, engine::Object& container) {
    if (auto* rect = widget.GetComponent<engine::RectTransform>()) {
        rect->SetParent(&container, true);
    } else {
        widget.SetParent(&container, true);
    }
}

}  // namespace

void InventoryItem::RegisterOperations(engine::Operations<InventoryItem>& ops) {
    ops.Add("ShowTooltip", &InventoryItem::ShowTooltip);
}

void InventoryItem::OnEnable() {
    engine::Object& self = GetObject();
    if (m_rect == nullptr) {
        m_rect = self.GetComponent<engine::RectTransform>();
    }
    if (inventory == nullptr) {
        inventory = GetWorld().FindFirst<BkInventory>();
    }
    if (image == nullptr) {
        image = self.GetComponent<engine::Image>();
    }
    if (stackText == nullptr) {
        stackText = self.GetComponentInChildren<engine::Text>();
    }
    if (soundManager == nullptr) {
        soundManager = GetWorld().FindFirst<SoundManager>();
    }
}

void InventoryItem::OnTick() {
    const float dt = GetWorld().GetTime().DeltaTime();
    if (engine::RectTransform* rect = m_rect.Get()) {
        if (drag) {
            const float t = std::clamp(dt * 30.0f, 0.0f, 1.0f);
            rect->pivot += (engine::Vec2{0.5f, 0.5f} - rect->pivot) * t;
            // The canvas is drawn in screen space, so the pointer's screen position is where the
            // widget's pivot goes.
            const engine::Vec2 now = rect->ScreenPosition();
            rect->SetScreenPosition(now + (dragEventData.position - now) * t);
        } else {
            const float t = std::clamp(dt * 10.0f, 0.0f, 1.0f);
            rect->pivot += (engine::Vec2{0.0f, 1.0f} - rect->pivot) * t;
            rect->anchoredPosition += (finalPosition - rect->anchoredPosition) * t;
        }
    }
    const Item* record = item.Get();
    if (engine::Text* label = stackText.Get(); record != nullptr && label != nullptr) {
        label->text = record->stackSize < 2 ? std::string() : std::to_string(record->stackSize);
    }
}

std::pair<int, int> InventoryItem::CalculateShiftedAxes() const {
    const GridSlot* hovered = hoveredSlot.Get();
    if (hovered == nullptr) {
        return {x, y};
    }
    // Integer division truncates toward zero, as the centring wants.
    return {hovered->x - (width - 1) / 2, hovered->y - (height - 1) / 2};
}

bool InventoryItem::InInventory() const {
    const BkInventory* owner = inventory.Get();
    if (owner == nullptr) {
        return false;
    }
    return std::any_of(owner->inventoryItems.begin(), owner->inventoryItems.end(),
                       [&](const engine::Ref<InventoryItem>& entry) { return entry.Get() == this; });
}

void InventoryItem::UnequipFromOwnPanel() {
    BkInventory* owner = inventory.Get();
    if (owner == nullptr) {
        return;
    }
    if (GridSlot* own = owner->FindSlotByIndex(x, y)) {
        if (EquipmentPanel* panel = own->equipmentPanel.Get();
            panel != nullptr && panel->equipedItem != nullptr) {
            panel->equipedItem = nullptr;
        }
    }
}

void InventoryItem::SetColour(engine::Rgba colour) {
    if (engine::Image* own = image.Get()) {
        own->color = colour;
    }
}

// --- Clicks --------------------------------------------------------------------------------------

void InventoryItem::OnPointerClick(engine::PointerEvent& event) {
    BkInventory* owner = inventory.Get();
    if (owner == nullptr || event.clickCount < 2) {
        return;
    }
    engine::Log::Write("Double click on item");
    const Item* record = item.Get();
    const bool consumable =
        record != nullptr && record->GetObject().GetComponent<shooter::Consumable>() != nullptr;
    if (consumable) {
        engine::Log::Write("Use item");
        owner->UseItem(this, false);
    }
    // Used up by now, the item may be gone.
    record = item.Get();
    if (!consumable && record != nullptr && record->stackSize >= 2 &&
        owner->CheckFreeSpaceForAllSlots(width, height) != nullptr) {
        owner->SubstractStack(this);
    }
    if (event.button == engine::PointerButton::Right && InInventory()) {
        UnequipFromOwnPanel();
        owner->DropItem(this);
    }
}

// --- Dragging ------------------------------------------------------------------------------------

void InventoryItem::OnBeginDrag(engine::PointerEvent& /*event*/) {
    BkInventory* owner = inventory.Get();
    if (owner == nullptr) {
        return;
    }
    AttachKeepingScreenPlacement(GetObject(), owner->GetObject());
    // The pointer must see through the dragged widget to what lies beneath it.
    if (engine::Image* own = image.Get()) {
        own->raycastTarget = false;
    }
    if (const engine::RectTransform* rect = m_rect.Get()) {
        lastPosition = rect->anchoredPosition;
    }
    UnequipFromOwnPanel();
    // Its own cells are free for the drag, so it may land overlapping its old place.
    owner->MarkSlots(x, y, width, height, true);
    GetObject().SetAsLastSibling();
    SetColour({1.0f, 1.0f, 1.0f, 0.5f});
}

void InventoryItem::OnDrag(engine::PointerEvent& event) {
    GetWorld().Service<engine::Input>().SetCursorVisible(false);
    dragEventData = event;
    drag = true;
    BkInventory* owner = inventory.Get();
    engine::Object* under = event.objectUnderPointer.Get();
    if (owner == nullptr || under == nullptr) {
        return;
    }
    const Item* record = item.Get();
    if (InventoryItem* target = AsPlacedItem(under)) {
        owner->DrawRegularSlotsColors();
        const Item* other = target->item.Get();
        if (record != nullptr && other != nullptr && other->id == record->id) {
            owner->DrawColorForStackableHoveredSlots(target->x, target->y, target->width, target->height);
            return;
        }
        if (target->x <= x && target->y <= y) {
            owner->DrawColorsForHoveredSlots(target->x, target->y, width, height);
        } else {
            owner->DrawColorsForHoveredSlots(target->x, target->y, target->width, target->height);
        }
        return;
    }
    if (GridSlot* cell = AsCell(under)) {
        // A new cell is only remembered: the preview follows one event later.
        if (cell != hoveredSlot.Get()) {
            hoveredSlot = cell;
            return;
        }
        owner->DrawRegularSlotsColors();
        const auto [sx, sy] = CalculateShiftedAxes();
        owner->DrawColorsForHoveredSlots(sx, sy, width, height);
    }
}

void InventoryItem::OnEndDrag(engine::PointerEvent& event) {
    SetColour({1.0f, 1.0f, 1.0f, 1.0f});
    GetWorld().Service<engine::Input>().SetCursorVisible(true);
    if (engine::Image* own = image.Get()) {
        own->raycastTarget = true;
    }
    drag = false;
    BkInventory* owner = inventory.Get();
    if (owner == nullptr) {
        return;
    }
    owner->DrawRegularSlotsColors();
    engine::Object* under = event.objectUnderPointer.Get();

    if (under == nullptr && owner->dragItemOutsideToDrop) {
        owner->DropItem(this);
        return;
    }

    Item* record = item.Get();
    if (InventoryItem* target = AsPlacedItem(under); target != nullptr && record != nullptr) {
        Item* other = target->item.Get();
        if (record->stackable && other != nullptr && other->id == record->id &&
            static_cast<long long>(record->maxStackSize) >=
                static_cast<long long>(other->stackSize) + record->stackSize) {
            if (SoundManager* sounds = soundManager.Get()) {
                sounds->Click();
            }
            other->stackSize += record->stackSize;
            owner->RemoveItem(this);
            return;
        }
    }

    GridSlot* cell = AsCell(under);
    if (cell != nullptr && record != nullptr && hoveredSlot != nullptr && cell->free) {
        const auto [sx, sy] = CalculateShiftedAxes();
        GridSlot* topLeft = owner->CheckFreeSpaceAtSlot(sx, sy, width, height);
        EquipmentPanel* panel = cell->equipmentPanel.Get();
        const bool moves = panel == nullptr;
        const bool equips = panel != nullptr && panel->allowedItemType == record->type;
        engine::Object* container = cell->GetObject().Parent();
        if (topLeft != nullptr && (moves || equips) && container != nullptr) {
            AttachKeepingScreenPlacement(GetObject(), *container);
            finalPosition = LayoutPositionOf(*topLeft);
            x = sx;
            y = sy;
            if (moves) {
                myEquipmentPanel = nullptr;
            } else {
                panel->equipedItem = record;
                myEquipmentPanel = panel;
            }
            owner->MarkSlots(sx, sy, width, height, false);
            return;
        }
    }

    // Back to where the drag started; it stays attached to the inventory meanwhile.
    finalPosition = lastPosition;
    if (EquipmentPanel* panel = myEquipmentPanel.Get()) {
        panel->equipedItem = record;
    }
    owner->MarkSlots(x, y, width, height, false);
}

void InventoryItem::OnPointerEnter(engine::PointerEvent& /*event*/) {}

void InventoryItem::OnPointerExit(engine::PointerEvent& /*event*/) {}

void InventoryItem::ShowTooltip() {}

}  // namespace BkInventory
