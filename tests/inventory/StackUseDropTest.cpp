/*
 * Follows items after they are placed: using, splitting, merging, removing and dropping them, and
 * looking them up by title or as ammunition. Each operation takes the placed widget, and the tests
 * check the item, the inventoryItems list, the cells' free flags and the number of signals raised.
 * Removed widgets and items live on until the next world step, so a pointer can outlast its entry
 * in the list, and the operations must do nothing for such a widget. Removing and dropping raise
 * their signal first and free the cells afterwards, which listeners can observe.
 */
#include "inventory/BkFPSInventoryExtended.h"
#include "tests/inventory/InventoryFixture.h"

namespace {

using invtest::Counter;
using invtest::InventoryScene;
using invtest::Setup;

TEST(InventoryUse, StackableItemLosesAUnitPerUseAndGoesWithTheLast) {
    InventoryScene scene;
    engine::LogCapture log;
    // The stack starts at 2, so the first use leaves 1 and keeps the same widget, and the second
    // empties it and raises the remove signal once.
    BkInventory::Item& food = scene.MakeItem(1, 1, 6, "Food", 2, true, 5, "Canned Food");
    Counter used(food.onUseEvent);
    Counter removed(scene.inventory->OnInventoryItemRemove);
    ASSERT_TRUE(scene.inventory->AddItem(&food));
    BkInventory::InventoryItem* placed = scene.Placed(food);

    scene.inventory->UseItem(placed, false);
    EXPECT_EQ(food.stackSize, 1);
    EXPECT_EQ(scene.Placed(food), placed);
    EXPECT_EQ(used.count, 1);
    EXPECT_EQ(removed.count, 0);

    scene.inventory->UseItem(placed, false);
    EXPECT_EQ(used.count, 2);
    EXPECT_EQ(removed.count, 1);
    EXPECT_TRUE(scene.inventory->inventoryItems.empty());
    EXPECT_TRUE(scene.Free(0, 0));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Use item Canned Food", "Use item Canned Food"}));
    // An engine Ref compares equal to null once its object is destroyed. The step is needed
    // because destruction waits for the frame.
    const engine::Ref<engine::Object> foodObject = &food.GetObject();
    scene.world.Step(0.02f);
    EXPECT_EQ(foodObject, nullptr) << "the used-up item is destroyed with its widget";
}

TEST(InventoryUse, NonStackableItemIsConsumedAndCanCloseTheWindow) {
    InventoryScene scene;
    BkInventory::Item& medkit = scene.MakeItem(2, 1, 8, "Medical", 3, false);
    ASSERT_TRUE(scene.inventory->AddItem(&medkit));
    // showInventory is static, so the test sets it by hand. The second argument of UseItem decides
    // whether it is cleared: false leaves the window open, true closes it.
    BkInventory::InventoryManager::showInventory = true;
    scene.inventory->UseItem(scene.Placed(medkit), false);
    EXPECT_TRUE(BkInventory::InventoryManager::showInventory);
    EXPECT_TRUE(scene.inventory->inventoryItems.empty()) << "not stackable: used whole whatever its count";

    ASSERT_TRUE(scene.inventory->AddItem(&scene.MakeItem(1, 1, 9)));
    scene.inventory->UseItem(scene.inventory->inventoryItems[0].Get(), true);
    EXPECT_FALSE(BkInventory::InventoryManager::showInventory);
}

TEST(InventoryUse, AListenerThatRemovesTheItemItselfDoesNotFreeAnotherItemsCells) {
    InventoryScene scene;
    BkInventory::Item& item = scene.MakeItem(1, 1, 1);
    ASSERT_TRUE(scene.inventory->AddItem(&item));
    BkInventory::InventoryItem* placed = scene.Placed(item);
    Counter removed(scene.inventory->OnInventoryItemRemove);
    // The replacement is created before the listener is registered, so that the listener only has
    // to place it while the use event is running.
    BkInventory::Item* next = &scene.MakeItem(1, 1, 2);
    item.onUseEvent.AddListener([&] {
        scene.inventory->RemoveItem(placed);
        scene.inventory->AddItem(next);  // takes the freed cell (0, 0)
    });
    // After the event UseItem has to notice that the widget has left the list. Removing it a
    // second time would raise another signal and free (0, 0), which by then belongs to the
    // replacement.
    scene.inventory->UseItem(placed, false);
    EXPECT_EQ(removed.count, 1);
    EXPECT_EQ(scene.PlacedAt(*next), std::pair(0, 0));
    EXPECT_FALSE(scene.Free(0, 0));
}

TEST(InventoryUse, APlacedItemThatLeftTheGridIsNotUsedSplitOrStackedAgain) {
    InventoryScene scene;
    BkInventory::Item& wood = scene.MakeStack(9, 8);
    BkInventory::Item& more = scene.MakeStack(9, 5);
    ASSERT_TRUE(scene.inventory->AddItem(&wood));
    ASSERT_TRUE(scene.inventory->AddItem(&more));
    BkInventory::InventoryItem* gone = scene.Placed(wood);
    // The item is out of the list from here on, but the pointer is still valid because no world
    // step follows in this test.
    scene.inventory->RemoveItem(gone);  // the widget lives on until the frame ends
    Counter used(wood.onUseEvent);
    engine::LogCapture log;

    // Acting on the stale widget would show in a different place for each call: a use event, a new
    // half of 4 placed in the grid, or the other stack's 5 units absorbed into an item about to be
    // destroyed.
    scene.inventory->UseItem(gone, false);
    scene.inventory->SubstractStack(gone);
    scene.inventory->AutoStack(gone);
    EXPECT_EQ(used.count, 0);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(wood.stackSize, 8);
    ASSERT_EQ(scene.inventory->inventoryItems.size(), 1u) << "no half split off a consumed stack";
    EXPECT_EQ(scene.Placed(more), scene.inventory->inventoryItems[0].Get()) << "not merged into it";
    EXPECT_EQ(more.stackSize, 5);
}

TEST(InventoryStacks, SplitKeepsTheSmallerHalfAndPlacesTheOther) {
    // The kept part is half the stack rounded down: 7 keeps 3 and splits off 4. A single unit
    // cannot be halved, and an item that is not stackable is left alone even with 8 units.
    const struct {
        int stack;
        bool stackable;
        int kept, split;  // split 0: nothing happens
    } cases[] = {{1, true, 1, 0}, {8, true, 4, 4}, {7, true, 3, 4}, {2, true, 1, 1}, {8, false, 8, 0}};
    for (const auto& c : cases) {
        InventoryScene scene;
        BkInventory::Item& wood = scene.MakeItem(2, 1, 9, "Building", c.stack, c.stackable, 50, "Wood");
        ASSERT_TRUE(scene.inventory->AddItem(&wood));
        // The counter is attached after the original was added, so it counts only the half that
        // the split places.
        Counter added(scene.inventory->OnInventoryItemAdd);
        scene.inventory->SubstractStack(scene.Placed(wood));
        EXPECT_EQ(wood.stackSize, c.kept) << c.stack;
        EXPECT_FALSE(wood.GetObject().ActiveSelf());
        if (c.split == 0) {
            EXPECT_EQ(scene.inventory->inventoryItems.size(), 1u);
            EXPECT_EQ(added.count, 0);
            continue;
        }
        ASSERT_EQ(scene.inventory->inventoryItems.size(), 2u);
        // The new half is the second entry in the list. It has its own Item on its own object of
        // the same name, so changing one stack's count does not touch the other.
        BkInventory::InventoryItem* copy = scene.inventory->inventoryItems[1].Get();
        EXPECT_EQ(copy->item->stackSize, c.split);
        EXPECT_NE(copy->item.Get(), &wood);
        EXPECT_EQ(copy->item->GetObject().Name(), wood.GetObject().Name());
        // The original 2x1 item covers the first two cells of row 0, so the first fit for a half
        // of the same size is directly below it.
        EXPECT_EQ(std::pair(copy->x, copy->y), std::pair(0, 1));
        EXPECT_FALSE(copy->item->GetObject().ActiveSelf());
        EXPECT_EQ(added.count, 1);
    }
}

TEST(InventoryStacks, SplitWithoutRoomChangesNothing) {
    // Without a loot panel the main grid is the only one in the scene, so filling it leaves no
    // room for the split-off half.
    InventoryScene scene({.lootPanel = false});
    BkInventory::Item& wood = scene.MakeItem(2, 1, 9, "Building", 8, true, 50);
    ASSERT_TRUE(scene.inventory->AddItem(&wood));
    // The 3x4 item goes to columns 2 to 4 and the 2x3 item to rows 1 to 3 of columns 0 and 1. With
    // the 2x1 stack that makes 12 + 6 + 2 = 20 cells, the whole grid.
    ASSERT_TRUE(scene.inventory->AddItem(&scene.MakeItem(3, 4, 1)));
    ASSERT_TRUE(scene.inventory->AddItem(&scene.MakeItem(2, 3, 2)));  // leaves single cells only
    // The object count is compared before and after, so a copy created for the split and then left
    // behind in the world would be noticed.
    const std::size_t objects = scene.world.ObjectCount();
    scene.inventory->SubstractStack(scene.Placed(wood));
    EXPECT_EQ(wood.stackSize, 8);
    EXPECT_EQ(scene.inventory->inventoryItems.size(), 3u);
    EXPECT_EQ(scene.world.ObjectCount(), objects);
}

TEST(InventoryStacks, AutoStackAbsorbsWhatFitsAndStopsAtTheMaximum) {
    InventoryScene scene;
    // 40 + 30 gives 70. Adding the stack of 50 would make 120, over the maximum of 100, so it is
    // skipped whole and no part of it is moved. The last stack has another id and is never a
    // candidate.
    BkInventory::Item& target = scene.MakeStack(3, 40, 100);
    BkInventory::Item& thirty = scene.MakeStack(3, 30, 100);
    BkInventory::Item& fifty = scene.MakeStack(3, 50, 100);
    BkInventory::Item& other = scene.MakeStack(4, 10, 100);
    for (auto* item : {&target, &thirty, &fifty, &other}) {
        ASSERT_TRUE(scene.inventory->AddItem(item));
    }
    Counter removed(scene.inventory->OnInventoryItemRemove);
    scene.inventory->AutoStack(scene.Placed(target));
    EXPECT_EQ(target.stackSize, 70);
    EXPECT_EQ(removed.count, 1);
    EXPECT_EQ(scene.Placed(thirty), nullptr);
    EXPECT_NE(scene.Placed(fifty), nullptr);
    EXPECT_NE(scene.Placed(other), nullptr);
    // The absorbed stack was the second 1x1 item placed and so lay at (0, 1), which is free again
    // after the merge.
    EXPECT_TRUE(scene.Free(0, 1));

    // Once full it stops: the later stack stays even though it would fit no more anyway.
    InventoryScene full;
    // 60 + 40 reaches exactly 100. The third stack holds 0 units, so adding it would not exceed
    // the maximum; that it stays shows the loop ending at a full stack instead of trying the rest.
    BkInventory::Item& a = full.MakeStack(3, 60, 100);
    BkInventory::Item& b = full.MakeStack(3, 40, 100);
    BkInventory::Item& c = full.MakeStack(3, 0, 100);
    for (auto* item : {&a, &b, &c}) {
        ASSERT_TRUE(full.inventory->AddItem(item));
    }
    full.inventory->AutoStack(full.Placed(a));
    EXPECT_EQ(a.stackSize, 100);
    EXPECT_NE(full.Placed(c), nullptr) << "merging stops as soon as the stack is full";
}

TEST(InventoryStacks, AutoStackIgnoresTheStackableFlagAndSurvivesHugeCounts) {
    InventoryScene scene;
    // The sum 1000000000 + 1500000000 is above the int limit of 2147483647. Computed in an int it
    // could turn negative and seem to fit, so the comparison must not overflow. The pair with id 6
    // then shows 1 + 2 = 3 merging although neither is marked stackable.
    BkInventory::Item& a = scene.MakeItem(1, 1, 5, "Misc", 1000000000, false, 1000000000);
    BkInventory::Item& b = scene.MakeItem(1, 1, 5, "Misc", 1500000000, false, 1000000000);
    BkInventory::Item& c = scene.MakeItem(1, 1, 6, "Misc", 1, false, 1000000000);
    BkInventory::Item& d = scene.MakeItem(1, 1, 6, "Misc", 2, false, 1000000000);
    for (auto* item : {&a, &b, &c, &d}) {
        ASSERT_TRUE(scene.inventory->AddItem(item));
    }
    scene.inventory->AutoStack(scene.Placed(a));
    EXPECT_EQ(a.stackSize, 1000000000);
    EXPECT_NE(scene.Placed(b), nullptr);
    scene.inventory->AutoStack(scene.Placed(c));
    EXPECT_EQ(c.stackSize, 3);
}

TEST(InventoryRemoval, RemoveDestroysBothAndFreesTheCellsAfterTheSignal) {
    InventoryScene scene;
    BkInventory::Item& item = scene.MakeItem(2, 2, 1);
    ASSERT_TRUE(scene.inventory->AddItem(&item));
    BkInventory::InventoryItem* placed = scene.Placed(item);
    engine::Ref<engine::Object> widget = &placed->GetObject();
    engine::Ref<engine::Object> object = &item.GetObject();
    bool freeDuringSignal = true;
    // The listener reads the cell while the signal is being raised. Code that reacts to a removal
    // by adding an item therefore still finds the old cells occupied.
    scene.inventory->OnInventoryItemRemove.AddListener([&] { freeDuringSignal = scene.Free(0, 0); });
    scene.inventory->RemoveItem(placed);
    EXPECT_FALSE(freeDuringSignal) << "cells are freed after the signal";
    EXPECT_TRUE(scene.Free(1, 1));
    EXPECT_TRUE(scene.inventory->inventoryItems.empty());

    // Removing it again in the same frame does nothing, even after another item took the cells.
    BkInventory::Item& next = scene.MakeItem(2, 2, 2);
    // The new item gets the same four cells, so a repeated removal that freed the old footprint
    // would show at (0, 0).
    ASSERT_TRUE(scene.inventory->AddItem(&next));
    Counter removed(scene.inventory->OnInventoryItemRemove);
    scene.inventory->RemoveItem(placed);
    scene.inventory->RemoveItem(nullptr);
    EXPECT_EQ(removed.count, 0);
    EXPECT_FALSE(scene.Free(0, 0));

    // Only the step completes the destruction, after which both references, to the widget and to
    // the world object, read as null.
    scene.world.Step(0.02f);
    EXPECT_EQ(widget, nullptr);
    EXPECT_EQ(object, nullptr);
}

TEST(InventoryRemoval, RemoveInventoryItemKeepsTheItemQuietly) {
    InventoryScene scene;
    BkInventory::Item& item = scene.MakeItem(1, 2, 1);
    ASSERT_TRUE(scene.inventory->AddItem(&item, 9000, 9000));
    Counter removed(scene.inventory->OnInventoryItemRemove);
    // Only the widget is taken away: no signal is raised, and the item stays alive, hidden and
    // under the inventory. Its loot cells are freed, including the lower one at (9000, 9001).
    scene.inventory->RemoveInventoryItem(scene.Placed(item));
    scene.world.Step(0.02f);
    EXPECT_EQ(removed.count, 0);
    EXPECT_FALSE(item.IsDestroyed());
    EXPECT_FALSE(item.GetObject().ActiveSelf());
    EXPECT_EQ(item.GetObject().Parent(), scene.inventoryObject);
    EXPECT_TRUE(scene.Free(9000, 9001));
    EXPECT_TRUE(scene.inventory->inventoryItems.empty());
}

TEST(InventoryDrop, DroppedItemLandsInFrontOfThePlayerAsATopLevelObjectOfTheLevel) {
    InventoryScene scene;
    engine::Object& level = scene.world.CreateObject("Level");
    engine::Object& point = scene.world.CreateObject("LevelPoint", &level);
    scene.inventory->levelPoint = &point;
    scene.player->SetPosition({10.0f, 1.0f, 5.0f});
    // A yaw of 90 degrees turns the forward direction from +z to +x, so one unit ahead of (10, 1,
    // 5) is (11, 1, 5).
    scene.player->SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));  // facing +x
    BkInventory::Item& item = scene.MakeItem(2, 2, 1);
    // The item has a rotation of its own, different from the player's, to show that dropping
    // changes its position but keeps its orientation.
    const engine::Quat rotation = engine::Euler(0.0f, 30.0f, 0.0f);
    item.GetObject().SetRotation(rotation);
    ASSERT_TRUE(scene.inventory->AddItem(&item));
    Counter dropped(scene.inventory->OnInventoryItemDrop);
    // Starts as true so that the later check fails if the listener never runs, as well as if the
    // cells were already free during the signal.
    bool freeDuringSignal = true;
    scene.inventory->OnInventoryItemDrop.AddListener([&] { freeDuringSignal = scene.Free(0, 0); });

    scene.inventory->DropItem(scene.Placed(item));
    EXPECT_EQ(dropped.count, 1);
    EXPECT_FALSE(freeDuringSignal);
    EXPECT_TRUE(scene.Free(0, 0));
    EXPECT_TRUE(item.GetObject().ActiveInHierarchy());
    EXPECT_EQ(item.GetObject().Parent(), nullptr);
    const engine::Vec3 at = item.GetObject().Position();
    EXPECT_NEAR(at.x, 11.0f, 1e-5f);
    EXPECT_NEAR(at.y, 1.0f, 1e-5f);
    EXPECT_NEAR(at.z, 5.0f, 1e-5f);
    EXPECT_NEAR(engine::Angle(item.GetObject().Rotation(), rotation), 0.0f, 0.1f);
    EXPECT_TRUE(scene.inventory->inventoryItems.empty());
    // The widget goes with this step, and the item must not go with it: unlike RemoveItem, a drop
    // hands the world object back alive.
    scene.world.Step(0.02f);
    EXPECT_FALSE(item.IsDestroyed());

    scene.inventory->DropItem(nullptr);
    EXPECT_EQ(dropped.count, 1);
}

TEST(InventoryDrop, WithoutAPlayerTheItemIsDroppedWhereItIs) {
    InventoryScene scene;
    // Without a player there is no point to drop in front of, so the item becomes active again at
    // the position it had when it was picked up.
    scene.inventory->player = nullptr;
    BkInventory::Item& item = scene.MakeItem(1, 1, 1);
    item.GetObject().SetPosition({3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(scene.inventory->AddItem(&item));
    scene.inventory->DropItem(scene.Placed(item));
    EXPECT_TRUE(item.GetObject().ActiveInHierarchy());
    EXPECT_EQ(item.GetObject().Position(), engine::Vec3(3.0f, 0.0f, 0.0f));
}

TEST(InventoryQueries, CheckIfItemExistMatchesTitlesExactly) {
    InventoryScene scene;
    EXPECT_FALSE(scene.inventory->CheckIfItemExist("Grenade"));
    ASSERT_TRUE(
        scene.inventory->AddItem(&scene.MakeItem(1, 1, 5, "Grenade", 1, true, 5, "Grenade"), 9000, 9000));
    EXPECT_TRUE(scene.inventory->CheckIfItemExist("Grenade")) << "loot-grid items count too";
    // Titles are compared with case, and an empty title does not act as a wildcard that matches
    // whatever is held.
    EXPECT_FALSE(scene.inventory->CheckIfItemExist("grenade"));
    EXPECT_FALSE(scene.inventory->CheckIfItemExist(""));
}

TEST(InventoryQueries, AmmoListIsRebuiltEveryFrameTickInPlacementOrder) {
    InventoryScene scene;
    // The list is static and shared by every inventory, so entries left by an earlier test have to
    // be cleared before checking that placement alone adds none.
    BkInventory::BkFPSInventoryExtended::ammoItems.clear();
    // The food lies between the two ammunition stacks in placement order, so the result has to
    // skip it and still keep the rifle ammunition first.
    BkInventory::Item& rifleAmmo = scene.MakeStack(3, 30, 120, "Ammo");
    BkInventory::Item& food = scene.MakeStack(6, 1, 5, "Food");
    BkInventory::Item& pistolAmmo = scene.MakeStack(4, 15, 100, "Ammo");
    for (auto* item : {&rifleAmmo, &food, &pistolAmmo}) {
        ASSERT_TRUE(scene.inventory->AddItem(item));
    }
    EXPECT_TRUE(BkInventory::BkFPSInventoryExtended::ammoItems.empty())
        << "built on the tick, not on placement";
    scene.world.Step(0.02f);
    // This is a reference to the static list, so the checks after the second step read the rebuilt
    // contents through the same name.
    auto& ammo = BkInventory::BkFPSInventoryExtended::ammoItems;
    ASSERT_EQ(ammo.size(), 2u);
    EXPECT_EQ(ammo[0]->item.Get(), &rifleAmmo);
    EXPECT_EQ(ammo[1]->item.Get(), &pistolAmmo);

    // After the removal one tick leaves a single entry. A list that was appended to instead of
    // rebuilt would have grown and still held the removed stack.
    scene.inventory->RemoveItem(scene.Placed(rifleAmmo));
    scene.world.Step(0.02f);
    ASSERT_EQ(ammo.size(), 1u);
    EXPECT_EQ(ammo[0]->item.Get(), &pistolAmmo);
}

}  // namespace
