// A grenade thrown uses one up: a unit off the first grenade stack, or the whole placed item when
// it is the last, with the item's use signal fired once either way.

#include "inventory/BkFPSInventoryExtended.h"
#include "tests/inventory/InventoryFixture.h"

namespace {

using BkInventory::BkFPSInventoryExtended;
using invtest::InventoryScene;

// Using a grenade acts on the inventory at once, so most checks here run without stepping a frame.
// This helper places a grenade item of the given count and returns it, letting tests watch its
// stackSize, its use signal and its placed entry. Whether the item is stackable decides if a use
// takes one unit or the whole item.
BkInventory::Item& Grenade(InventoryScene& scene, int count, bool stackable) {
    BkInventory::Item& item = scene.MakeItem(1, 1, 50, "Grenade", count, stackable, 5, "Grenade");
    EXPECT_TRUE(scene.inventory->AddItem(&item));
    return item;
}

TEST(GrenadeUse, AStackLosesOneUnitAndTheLastOneGoesWithItsPlacedItem) {
    // A stackable 3 drops to 2 and a stackable 1 is removed. A count of 4 that isn't stackable
    // goes whole, so the count alone doesn't decide.
    const struct {
        int count;
        bool stackable;
        int left;  // 0: the placed item is gone
    } cases[] = {{3, true, 2}, {1, true, 0}, {4, false, 0}};
    for (const auto& c : cases) {
        // A fresh scene for each row keeps earlier items out of the grid, which the check that
        // cell (0, 0) is free depends on.
        InventoryScene scene;
        BkInventory::Item& grenade = Grenade(scene, c.count, c.stackable);
        invtest::Counter used(grenade.onUseEvent);
        invtest::Counter removed(scene.inventory->OnInventoryItemRemove);
        BkFPSInventoryExtended::UseGrenade(*scene.inventory);
        EXPECT_EQ(used.count, 1) << c.count;
        if (c.left > 0) {
            EXPECT_EQ(grenade.stackSize, c.left);
            EXPECT_NE(scene.Placed(grenade), nullptr);
        } else {
            EXPECT_EQ(scene.Placed(grenade), nullptr) << c.count;
            EXPECT_EQ(removed.count, 1);
            EXPECT_TRUE(scene.Free(0, 0));
        }
    }
}

TEST(GrenadeUse, OnlyTheFirstGrenadeItemIsUsedAndWithoutOneNothingHappens) {
    InventoryScene scene;
    // The inventory is still empty here, so the call must simply return.
    BkFPSInventoryExtended::UseGrenade(*scene.inventory);
    BkInventory::Item& other = scene.MakeItem(1, 1, 51, "Misc", 2, true, 5, "Smoke");
    scene.inventory->AddItem(&other);
    BkInventory::Item& first = Grenade(scene, 2, true);
    // The second grenade stays a separate stack instead of merging, so the use shows as 1 and 2.
    BkInventory::Item& second = Grenade(scene, 2, true);
    BkFPSInventoryExtended::UseGrenade(*scene.inventory);
    EXPECT_EQ(other.stackSize, 2);
    EXPECT_EQ(first.stackSize, 1);
    EXPECT_EQ(second.stackSize, 2);
}

TEST(GrenadeUse, AUseSignalThatTakesTheGrenadeAwayLeavesNothingToRemove) {
    InventoryScene scene;
    BkInventory::Item& grenade = Grenade(scene, 1, true);
    BkInventory::BkInventory* inventory = scene.inventory;
    // The placed item is looked up when the signal fires, in the middle of UseGrenade, so the item
    // is already gone when control returns there.
    grenade.onUseEvent.AddListener([&] { inventory->RemoveItem(scene.Placed(grenade)); });
    invtest::Counter removed(inventory->OnInventoryItemRemove);
    BkFPSInventoryExtended::UseGrenade(*inventory);
    scene.Frame();
    // A second removal of the same last grenade would raise this to 2.
    EXPECT_EQ(removed.count, 1);
    EXPECT_TRUE(inventory->inventoryItems.empty());
}

}  // namespace
