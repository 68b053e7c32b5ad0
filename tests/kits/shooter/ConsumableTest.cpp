// Consumables: using a unit of the default game's food, water and medkit restores its statistic,
// within 0 … 100, through the inventory's use.

#include "content/InventoryRig.h"
#include "content/ItemTemplates.h"
#include "inventory/BkInventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/Item.h"
#include "platform/kits/shooter/Consumable.h"
#include "tests/kits/KitFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Uses up items of the default game and checks the statistic that changes. The first test goes the
// whole way through the inventory: spawn an item, add it, find its entry and use that entry. The
// second calls the consumable directly, once with no statistics in the scene and once with a dead
// player.
TEST(Consumable, UsingAUnitRestoresItsStatisticWithinRange) {
    const struct {
        const char* title;
        int shooter::PlayerStats::*value;
        int before;
        int after;
    } cases[] = {
        {"Medkit", &shooter::PlayerStats::health, 50, 90},
        {"Water Bottle", &shooter::PlayerStats::hydratation, 20, 55},
        {"Canned Food", &shooter::PlayerStats::satiety, 90, 100},
    };
    for (const auto& c : cases) {
        kittest::KitScene scene;
        content::InventoryRig rig = content::InventoryRig::Build(scene.world);
        auto templates = content::ItemTemplates::Create(scene.world);
        auto* stats = scene.world.CreateObject("Stats").AddComponent<shooter::PlayerStats>();
        // The drain over time is off, so only the used item can move the statistic.
        stats->useConsumeSystem = false;
        // A pointer to member lets one loop serve three statistics: the medkit takes health from
        // 50 to 90, while food that starts at 90 stops at 100.
        stats->*c.value = c.before;
        auto* item =
            content::ItemTemplates::Spawn(scene.world, templates, c.title)->GetComponent<BkInventory::Item>();
        // Two units, so that one remains after the use and the item can still be read at the end.
        item->stackSize = 2;
        ASSERT_TRUE(rig.inventory->AddItem(item));
        scene.world.Step(kittest::kFrame);

        const auto& placed = rig.inventory->inventoryItems;
        // UseItem takes the inventory's own entry and not the item, so the entry that holds this
        // item is looked up first.
        auto it = std::find_if(placed.begin(), placed.end(), [&](const auto& p) { return p->item == item; });
        ASSERT_NE(it, placed.end());
        rig.inventory->UseItem(it->Get(), false);
        EXPECT_EQ(stats->*c.value, c.after) << c.title;
        EXPECT_EQ(item->stackSize, 1) << c.title;
    }
}

TEST(Consumable, NothingIsRestoredToADeadPlayerOrWithoutStatistics) {
    kittest::KitScene scene;
    auto* consumable = scene.world.CreateObject("Medkit").AddComponent<shooter::Consumable>();
    consumable->Use();
    auto* stats = scene.world.CreateObject("Stats").AddComponent<shooter::PlayerStats>();
    stats->health = 10;
    shooter::PlayerStats::isPlayerDead = true;
    // Health of 10 leaves plenty of room to restore, so only the dead flag can be what keeps it
    // there.
    consumable->Use();
    EXPECT_EQ(stats->health, 10);
}

}  // namespace
