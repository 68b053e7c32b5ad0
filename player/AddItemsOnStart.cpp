/*
 * Copies each listed template into the world and hands the copy's item to the first inventory
 * found, once per component.
 */
#include "player/AddItemsOnStart.h"

#include "inventory/BkInventory.h"
#include "inventory/Item.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

void AddItemsOnStart::OnTick() {
    if (spawned) {
        return;
    }
    // Set before the lookup, so a missing inventory also counts as done and is not retried.
    spawned = true;
    engine::World& world = GetWorld();
    BkInventory::BkInventory* inventory = world.FindFirst<BkInventory::BkInventory>();
    if (inventory == nullptr) {
        engine::Log::Write("Add items on start: no inventory in the scene, " + std::to_string(items.size()) +
                           " items not given");
        return;
    }
    for (const auto& entry : items) {
        const BkInventory::Item* model = entry.Get();
        if (model == nullptr) {
            engine::Log::Write("Add items on start: an item template is missing");
            continue;
        }
        // The template itself stays out of the inventory, and listing it twice gives two copies.
        engine::Object& copy = world.Instantiate(model->GetObject());
        inventory->AddItem(copy.GetComponent<BkInventory::Item>());
    }
}
