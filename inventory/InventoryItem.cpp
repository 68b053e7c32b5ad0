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
    // What is left goes into the world; one used up or gone already is left alone by both.
    if (event.button == engine::PointerButton::Right) {
        owner->UnequipItem(*this);
        owner->DropItem(this);
    }
}

// --- Dragging ------------------------------------------------------------------------------------

void InventoryItem::OnBeginDrag(engine::PointerEvent& /*event*/) {
    BkInventory* owner = inventory.Get();
    if (owner == nullptr) {
        return;
    }
    owner->LiftItem(*this);
    // The pointer must see through the dragged widget to what lies beneath it.
    if (engine::Image* own = image.Get()) {
        own->raycastTarget = false;
    }
    if (const engine::RectTransform* rect = m_rect.Get()) {
        lastPosition = rect->anchoredPosition;
    }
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

    // Onto a stack of the same kind: the target absorbs it and keeps its place.
    if (InventoryItem* target = AsPlacedItem(under); target != nullptr && owner->MergeStack(*this, *target)) {
        if (SoundManager* sounds = soundManager.Get()) {
            sounds->Click();
        }
        return;
    }

    // Onto a free cell: a move within or between the main and loot grids, or onto a panel that
    // takes this type. The footprint is centred on the cell under the pointer.
    const Item* record = item.Get();
    if (GridSlot* cell = AsCell(under);
        cell != nullptr && record != nullptr && hoveredSlot != nullptr && cell->free) {
        const auto [sx, sy] = CalculateShiftedAxes();
        const GridSlot* topLeft = owner->FindSlotByIndex(sx, sy);
        const EquipmentPanel* panel = cell->equipmentPanel.Get();
        const bool accepted = panel == nullptr || panel->allowedItemType == record->type;
        if (accepted && topLeft != nullptr && topLeft->equipmentPanel == panel &&
            owner->MoveItem(*this, *topLeft)) {
            return;
        }
    }

    // Anything else: back to where the drag started.
    owner->PutBack(*this);
}

void InventoryItem::OnPointerEnter(engine::PointerEvent& /*event*/) {}

void InventoryItem::OnPointerExit(engine::PointerEvent& /*event*/) {}

void InventoryItem::ShowTooltip() {}

}  // namespace BkInventory
