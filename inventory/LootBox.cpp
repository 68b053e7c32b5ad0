#include "inventory/LootBox.h"

#include "inventory/Item.h"
#include "persistence/SaveData.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace BkInventory {

namespace {

// An inactive top-level copy of the item's scene object; its record.
Item* InactiveCopy(engine::World& world, const Item& item) {
    engine::Object& copy = world.Instantiate(item.GetObject());
    copy.SetActive(false);
    return copy.GetComponent<Item>();
}

}  // namespace

void LootBox::OnCreate() {
    engine::World& world = GetWorld();
    std::vector<engine::Ref<Item>> own;
    for (const auto& entry : lootBoxItems) {
        if (const Item* listed = entry.Get()) {
            if (Item* copy = InactiveCopy(world, *listed)) {
                own.emplace_back(copy);
            }
        }
    }
    lootBoxItems = std::move(own);

    // Once a player rig is registered the level's contents come from the save instead.
    if (!spawnRandomItems || randomItems.empty() || SaveData::instance != nullptr) {
        return;
    }
    for (int n = 0; n < randomItemsCount; ++n) {
        const int pick = engine::Random::Range(0, static_cast<int>(randomItems.size()));
        if (const Item* chosen = randomItems[static_cast<std::size_t>(pick)].Get()) {
            if (Item* copy = InactiveCopy(world, *chosen)) {
                lootBoxItems.emplace_back(copy);
            }
        }
    }
}

}  // namespace BkInventory
