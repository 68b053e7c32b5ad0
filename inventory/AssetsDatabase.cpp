/*
 * Finds templates by walking a list in order, passing over entries that are unset or lack the
 * expected component. What comes back is the template itself, not a copy, so changing it changes
 * the catalogue entry.
 */
#include "inventory/AssetsDatabase.h"

#include "inventory/Item.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/kits/shooter/SoldierNPC.h"

#include <string>

namespace BkInventory {

Item* AssetsDatabase::FindItem(std::string_view name) const {
    for (const auto& entry : items) {
        const engine::Object* itemTemplate = entry.Get();
        if (itemTemplate == nullptr) {
            continue;
        }
        // Titles are compared exactly, case included; of two templates sharing a title, the later
        // one can't be reached.
        if (Item* item = itemTemplate->GetComponent<Item>(); item != nullptr && item->title == name) {
            return item;
        }
    }
    engine::Log::Write("Find item with arg: " + std::string(name) + " Item not found in database");
    return nullptr;
}

engine::Object* AssetsDatabase::FindNPC(std::string_view name) const {
    for (const auto& entry : NPCs) {
        engine::Object* soldierTemplate = entry.Get();
        if (soldierTemplate == nullptr) {
            continue;
        }
        if (auto* soldier = soldierTemplate->GetComponent<shooter::SoldierNPC>();
            soldier != nullptr && soldier->NPCNameInDatabase == name) {
            return soldierTemplate;
        }
    }
    // Unlike a missing item, a missing soldier leaves no log line.
    return nullptr;
}

engine::Object* AssetsDatabase::ReturnZombie() const { return zombie.Get(); }

}  // namespace BkInventory
