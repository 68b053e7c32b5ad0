/*
 * Turns a click on an item into an AddItem call on the scene's inventory, as long as the scene's
 * PickupItem is in clickToPickup mode.
 */
#include "inventory/TouchPickupInventoryItem.h"

#include "inventory/BkInventory.h"
#include "inventory/Item.h"
#include "inventory/PickupItem.h"
#include "platform/core/World.h"

namespace BkInventory {

void TouchPickupInventoryItem::OnEnable() {
    pickupItem = GetWorld().FindFirst<PickupItem>();
    inventory = GetWorld().FindFirst<BkInventory>();
}

void TouchPickupInventoryItem::OnPointerClick(engine::PointerEvent& event) {
    const PickupItem* pickup = pickupItem.Get();
    BkInventory* bag = inventory.Get();
    // The mode is read at each click, so a change made during play counts from the next one. The
    // empty test must stay ahead of front() below.
    if (pickup == nullptr || bag == nullptr || pickup->interactionType != InteractionType::clickToPickup ||
        event.hovered.empty()) {
        return;
    }
    // The innermost object under the pointer: the item itself, not a parent it lies on.
    if (const engine::Object* clicked = event.hovered.front().Get()) {
        if (Item* item = clicked->GetComponent<Item>()) {
            bag->AddItem(item);
        }
    }
}

}  // namespace BkInventory
