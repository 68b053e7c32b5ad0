#include "inventory/InventoryInteraction.h"

#include "inventory/BkInventory.h"
#include "inventory/InventoryItem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace BkInventory {

void InventoryInteraction::RegisterOperations(engine::Operations<InventoryInteraction>& ops) {
    ops.Add("RemoveItem", &InventoryInteraction::RemoveItem);
    ops.Add("Useitem", &InventoryInteraction::Useitem);
    ops.Add("UnstackItem", &InventoryInteraction::UnstackItem);
}

void InventoryInteraction::OnStart() {
    if (inventory == nullptr) {
        inventory = GetWorld().FindFirst<::BkInventory::BkInventory>();
    }
}

void InventoryInteraction::RemoveItem() {
    if (auto* grids = inventory.Get()) {
        // Dropping leaves the panels alone: an equipped item leaves its panel first, as on a right
        // double click, or the panel would go on holding an item that lies in the world.
        if (const auto* placed = InventoryItem.Get()) {
            grids->UnequipItem(*placed);
        }
        grids->DropItem(InventoryItem.Get());
    }
    Hide();
}

void InventoryInteraction::Useitem() {
    if (auto* grids = inventory.Get()) {
        grids->UseItem(InventoryItem.Get(), false);
    }
    Hide();
}

void InventoryInteraction::UnstackItem() {
    if (auto* grids = inventory.Get()) {
        grids->SubstractStack(InventoryItem.Get());
    }
    Hide();
}

void InventoryInteraction::Hide() { GetObject().SetActive(false); }

}  // namespace BkInventory
