// Containers: their own copies of the designer's items, the random fill, searching into the loot
// grid and the loot return when the window closes.

#include "tests/inventory/InventoryFixture.h"

#include <functional>

namespace {

using BkInventory::Item;
using BkInventory::LootBox;
using invtest::InventoryScene;

// Scene with helpers for filling, closing and reading containers. A container swaps its listed
// templates for its own copies when it goes live, so tests reach the real items through
// `lootBoxItems`, never through the templates.
struct LootScene : InventoryScene {
    using InventoryScene::InventoryScene;

    // A container holding copies of `contents` (designer-listed templates), made live at once.
    LootBox& Crate(const std::vector<Item*>& contents) {
        engine::Object& o = world.CreateObject("Crate");
        // The object stays inactive until its list is filled, since activation is the moment the
        // listed items are copied. Filling it later would leave the templates themselves in the
        // list.
        o.SetActive(false);
        auto* box = o.AddComponent<LootBox>();
        for (Item* item : contents) {
            box->lootBoxItems.emplace_back(item);
        }
        o.SetActive(true);
        return *box;
    }
    // A template for the container to copy.
    Item& Template(int width, int height, int id, std::string type = "Misc") {
        Item& item = MakeItem(width, height, id, std::move(type));
        // MakeItem creates a live item; switching it off keeps the template from lying in the
        // world beside its copies.
        item.GetObject().SetActive(false);
        return item;
    }
    // A container of `count` 2 × 2 items with ids from 1; four of them fill the loot grid.
    LootBox& CrateOfSquares(int count) {
        // Ids follow list order. Each square takes 4 of the 16 loot cells, so CrateOfSquares(5)
        // leaves id 5 without room.
        std::vector<Item*> templates;
        for (int id = 1; id <= count; ++id) {
            templates.push_back(&Template(2, 2, id));
        }
        return Crate(templates);
    }
    // Clears the flag and steps one frame, in which the leftover loot goes back to its container.
    // Several tests call this without a frame since the search, so the return must not depend on
    // the window having been seen open.
    void Close() {
        BkInventory::InventoryManager::showInventory = false;
        Frame();
    }
    // Ids in list order, with -1 for an entry whose item is gone, so a dead reference shows up in
    // a comparison instead of crashing it.
    static std::vector<int> Ids(const LootBox& box) {
        std::vector<int> ids;
        for (const auto& item : box.lootBoxItems) {
            ids.push_back(item != nullptr ? item->id : -1);
        }
        return ids;
    }
};

TEST(LootBoxContents, AContainerOwnsInactiveCopiesOfTheListedItems) {
    LootScene scene;
    Item& a = scene.Template(1, 1, 1);
    Item& b = scene.Template(2, 2, 2);
    LootBox& box = scene.Crate({&a, &b});
    ASSERT_EQ(box.lootBoxItems.size(), 2u);
    EXPECT_EQ(LootScene::Ids(box), (std::vector<int>{1, 2}));
    for (const auto& copy : box.lootBoxItems) {
        EXPECT_NE(copy.Get(), &a);
        EXPECT_NE(copy.Get(), &b);
        EXPECT_FALSE(copy->GetObject().ActiveSelf());
        // A fresh copy has no parent. One that has been through the loot grid comes back parented
        // to the inventory instead, as the return test shows.
        EXPECT_EQ(copy->GetObject().Parent(), nullptr);
    }
}

TEST(LootBoxContents, RandomItemsOnlyBeforeAPlayerRigIsRegistered) {
    // Both cases build their own scene, so the copies and the registered rig of one cannot leak
    // into the other.
    for (bool registered : {false, true}) {
        LootScene scene;
        // A fixed seed makes the draw the same on each run. The checks still accept either id, so
        // they do not depend on the sequence.
        engine::Random::Seed(7);
        Item& a = scene.Template(1, 1, 1);
        Item& b = scene.Template(1, 1, 2);
        engine::Object& rig = scene.world.CreateObject("Rig");
        if (registered) {
            // Must be set before the container goes live, because that is when it decides whether
            // to fill itself.
            BkInventory::SaveData::instance = &rig;
        }
        engine::Object& o = scene.world.CreateObject("Crate");
        o.SetActive(false);
        auto* box = o.AddComponent<LootBox>();
        box->spawnRandomItems = true;
        box->randomItems = {&a, &b};
        box->randomItemsCount = 3;
        o.SetActive(true);
        if (registered) {
            EXPECT_TRUE(box->lootBoxItems.empty());
        } else {
            // Three draws from two candidates: the same candidate can be picked more than once,
            // and each pick is a separate copy.
            ASSERT_EQ(box->lootBoxItems.size(), 3u);
            for (const auto& copy : box->lootBoxItems) {
                EXPECT_TRUE(copy->id == 1 || copy->id == 2);
                EXPECT_NE(copy.Get(), &a);
                EXPECT_NE(copy.Get(), &b);
                EXPECT_FALSE(copy->GetObject().ActiveSelf());
            }
        }
        // Reset in both cases before the scene, and the rig with it, is destroyed at the end of
        // the loop body.
        BkInventory::SaveData::instance = nullptr;
    }
}

// Each case pairs item sizes with the expected top-left cells. In the second, the 2 × 2 item
// covers rows 9000 and 9001 of the first column, so the 1 × 1 item goes to the next free cell
// below it, (9000, 9002).
TEST(LootSearch, ItemsAreLaidOutColumnByColumnInListOrder) {
    const struct {
        std::vector<std::pair<int, int>> sizes;
        std::vector<std::pair<int, int>> at;
    } cases[] = {
        {{{1, 1}, {1, 1}, {1, 1}}, {{9000, 9000}, {9000, 9001}, {9000, 9002}}},
        {{{2, 2}, {1, 1}}, {{9000, 9000}, {9000, 9002}}},
    };
    for (const auto& c : cases) {
        LootScene scene;
        std::vector<Item*> templates;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            templates.push_back(
                &scene.Template(c.sizes[i].first, c.sizes[i].second, static_cast<int>(i) + 1));
        }
        LootBox& box = scene.Crate(templates);
        scene.inventory->SearchLootBox(&box);
        EXPECT_TRUE(BkInventory::InventoryManager::showInventory);
        EXPECT_EQ(scene.inventory->activeLootBox, &box);
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            EXPECT_EQ(scene.PlacedAt(*box.lootBoxItems[i]), c.at[i]) << i;
        }
    }
}

// A null container must leave both the window flag and the active container as they were.
TEST(LootSearch, NoContainerDoesNothing) {
    LootScene scene;
    scene.inventory->SearchLootBox(nullptr);
    EXPECT_FALSE(BkInventory::InventoryManager::showInventory);
    EXPECT_EQ(scene.inventory->activeLootBox, nullptr);
}

TEST(LootReturn, WhatIsLeftInTheLootGridIsTheContainersWhenTheWindowCloses) {
    LootScene scene;
    scene.Frame();
    LootBox& box =
        scene.Crate({&scene.Template(1, 1, 1), &scene.Template(1, 1, 2), &scene.Template(1, 1, 3)});
    // The container's copy with id 2, held by pointer because the list is rebuilt when the window
    // closes.
    Item* second = box.lootBoxItems[1].Get();
    Item& mine = scene.MakeItem(1, 1, 9);
    ASSERT_TRUE(scene.inventory->AddItem(&mine));  // backpack (0, 0)
    scene.inventory->SearchLootBox(&box);
    // The earlier frame used up the window's starting tick, so this one opens it and shows the
    // loot panel, which dragging needs.
    scene.Frame();
    ASSERT_TRUE(scene.inventory->inventoryManager->isOpen);
    ASSERT_TRUE(scene.lootPanel->GetObject().ActiveSelf());
    scene.Frame();

    // The second item goes into the backpack, the backpack's own item into the loot grid.
    scene.DragAndDrop(scene.ItemPoint(*second), scene.CellCentre(1, 0));
    ASSERT_EQ(scene.PlacedAt(*second), std::pair(1, 0));
    // The target is the top of the second loot column; the first column still holds ids 1 and 3.
    scene.DragAndDrop(scene.ItemPoint(mine), scene.CellCentre(9001, 9000));
    ASSERT_EQ(scene.PlacedAt(mine), std::pair(9001, 9000));

    scene.Close();
    EXPECT_EQ(scene.inventory->activeLootBox, nullptr);
    EXPECT_EQ(LootScene::Ids(box), (std::vector<int>{9, 1, 3}))
        << "in placement order: the backpack item came first";
    // Only the item moved to the backpack keeps a placed widget; the returned ones lose theirs.
    EXPECT_EQ(scene.inventory->inventoryItems.size(), 1u);
    EXPECT_EQ(scene.PlacedAt(*second), std::pair(1, 0));
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_TRUE(scene.Free(9000 + i, 9000 + j));
        }
    }
    for (const auto& item : box.lootBoxItems) {
        EXPECT_FALSE(item->GetObject().ActiveSelf());
        // Returned items are parked, switched off, under the inventory object.
        EXPECT_EQ(item->GetObject().Parent(), scene.inventoryObject);
    }

    // Searched again, it shows what it holds now.
    scene.inventory->SearchLootBox(&box);
    // Ids 9, 1 and 3 are laid out afresh from the top of the first column, so the third one is in
    // its third row, wherever it was before.
    EXPECT_EQ(scene.PlacedAt(*box.lootBoxItems[2]), std::pair(9000, 9002));
}

// The 2 × 2 weapon matches the panel's type and size, so the search puts it straight into the
// panel at (100, 100). That is outside the loot grid, so closing must not hand it back, while the
// 1 × 1 item does return.
TEST(LootReturn, AnItemAutoEquippedFromTheContainerIsThePlayers) {
    invtest::Setup setup;
    setup.panels = {{"Weapon", 2, 2}};
    LootScene scene(setup);
    LootBox& box = scene.Crate({&scene.Template(1, 1, 1), &scene.Template(2, 2, 2, "Weapon")});
    Item* weapon = box.lootBoxItems[1].Get();
    scene.inventory->SearchLootBox(&box);
    EXPECT_EQ(scene.panels[0]->equipedItem, weapon);
    EXPECT_EQ(scene.PlacedAt(*weapon), std::pair(100, 100));
    scene.Close();
    EXPECT_EQ(LootScene::Ids(box), (std::vector<int>{1}));
    EXPECT_NE(scene.Placed(*weapon), nullptr);
}

TEST(LootReturn, ItemsThatFoundNoRoomStayInTheContainer) {
    LootScene scene;
    std::vector<Item*> templates;
    for (int id = 1; id <= 5; ++id) {
        templates.push_back(&scene.Template(2, 2, id));  // four fit in the 4 × 4 loot grid
    }
    templates.push_back(&scene.Template(1, 1, 6));  // and nothing more
    LootBox& box = scene.Crate(templates);
    scene.inventory->SearchLootBox(&box);
    // The four squares use all 16 loot cells, so ids 5 and 6 stay in the container's list without
    // a placed widget.
    EXPECT_EQ(scene.inventory->FindItemsLeftInLoot().size(), 4u);
    EXPECT_EQ(scene.Placed(*box.lootBoxItems[4]), nullptr);

    // Take one shown item out; the unshown ones are not the player's.
    scene.inventory->RemoveInventoryItem(scene.Placed(*box.lootBoxItems[0]));
    // Still the first entry of the list: taking an item out of the grid does not change the
    // container until the window closes.
    Item* taken = box.lootBoxItems[0].Get();
    ASSERT_TRUE(scene.inventory->AddItem(taken));
    scene.Close();
    // The three squares left in the grid come first, followed by the two that were never shown. Id
    // 1 is gone because it is now in the backpack.
    EXPECT_EQ(LootScene::Ids(box), (std::vector<int>{2, 3, 4, 5, 6}));
    for (const auto& item : box.lootBoxItems) {
        EXPECT_FALSE(item->GetObject().ActiveSelf());
    }

    // The next search has room for one of them now.
    scene.inventory->SearchLootBox(&box);
    // The list is now 2 to 6, so squares 2 to 5 fill the grid and id 6 again finds no room.
    // Closing must give back the same list, with nothing lost or doubled.
    EXPECT_EQ(scene.inventory->FindItemsLeftInLoot().size(), 4u);
    scene.Close();
    EXPECT_EQ(LootScene::Ids(box), (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST(LootReturn, ASecondSearchOfAnOpenContainerDoesNotDoubleItsItems) {
    LootScene scene;
    LootBox& box = scene.Crate({&scene.Template(1, 1, 1)});
    scene.inventory->SearchLootBox(&box);
    scene.inventory->SearchLootBox(&box);
    // One item, one widget: repeating the search must not place the same item again.
    EXPECT_EQ(scene.inventory->inventoryItems.size(), 1u);
    scene.Close();
    EXPECT_EQ(LootScene::Ids(box), (std::vector<int>{1}));
}

// Each case searches a container whose fifth item does not fit, disturbs the open search in its
// own way, closes the window and compares both containers. Shown and unshown items travel back by
// different routes, so either could be lost or counted twice.
TEST(LootReturn, EachContainersItemsComeBackExactlyOnce) {
    const struct {
        const char* name;
        // Between the search of the first container and the window's close.
        std::function<void(LootScene&, LootBox& first, LootBox& second)> meanwhile;
        std::vector<int> first, second;  // what each holds once the window closed
        bool firstItemInTheWorld;
    } cases[] = {
        {"searched twice while open: the unshown one once",
         [](LootScene& scene, LootBox& first, LootBox&) { scene.inventory->SearchLootBox(&first); },
         {1, 2, 3, 4, 5},
         {6},
         false},
        {"an item dropped from the loot grid stays in the world",
         [](LootScene& scene, LootBox& first, LootBox&) {
             // The dropped item leaves the grid for the world, which frees a 2 × 2 space. The
             // repeated search can then show id 5, and id 1 must not be pulled back into the
             // container.
             scene.inventory->DropItem(scene.Placed(*first.lootBoxItems[0]));
             scene.inventory->SearchLootBox(&first);
         },
         {2, 3, 4, 5},
         {6},
         true},
        {"another container searched before the return",
         [](LootScene& scene, LootBox&, LootBox& second) { scene.inventory->SearchLootBox(&second); },
         {1, 2, 3, 4, 5},
         {6},
         false},
    };
    for (const auto& c : cases) {
        LootScene scene;
        LootBox& first = scene.CrateOfSquares(5);  // the fifth finds no room
        LootBox& second = scene.Crate({&scene.Template(1, 1, 6)});
        // A reference of its own, since the container's list is rebuilt on close and its first
        // entry may then be another item.
        const engine::Ref<Item> firstItem = first.lootBoxItems[0];
        scene.inventory->SearchLootBox(&first);
        c.meanwhile(scene, first, second);
        scene.Close();
        EXPECT_EQ(LootScene::Ids(first), c.first) << c.name;
        EXPECT_EQ(LootScene::Ids(second), c.second) << c.name;
        EXPECT_TRUE(scene.inventory->inventoryItems.empty()) << c.name;
        // Active only when the item was dropped; an item held by a container is switched off.
        EXPECT_EQ(firstItem->GetObject().ActiveInHierarchy(), c.firstItemInTheWorld) << c.name;
    }
}

TEST(LootReturn, AContainerDestroyedMidSearchPassesNothingToTheNext) {
    LootScene scene;
    LootBox& doomed = scene.CrateOfSquares(5);  // the fifth finds no room
    LootBox& next = scene.Crate({&scene.Template(1, 1, 6)});
    scene.Frame();  // the window's first tick, which starts it closed
    scene.inventory->SearchLootBox(&doomed);
    // Four of its items are in the loot grid at this point and the fifth is still waiting unshown.
    // Neither group has a container to return to.
    scene.world.Destroy(doomed.GetObject());
    scene.Frame();  // gone at the end of this frame, while the window is still open
    scene.Close();
    EXPECT_EQ(scene.inventory->activeLootBox, nullptr);
    EXPECT_TRUE(scene.inventory->FindItemsLeftInLoot().empty()) << "the loot grid is empty again";

    scene.inventory->SearchLootBox(&next);
    // Landing in the very first loot cell shows that none of the destroyed container's items still
    // occupies it.
    EXPECT_EQ(scene.PlacedAt(*next.lootBoxItems[0]), std::pair(9000, 9000));
    scene.Close();
    // Just its own item: the fifth square, which never had a widget, must not be carried over
    // either.
    EXPECT_EQ(LootScene::Ids(next), (std::vector<int>{6}));
}

TEST(LootReturn, TheGridStaysWhileTheWindowIsOpen) {
    LootScene scene;
    LootBox& box = scene.Crate({&scene.Template(1, 1, 1)});
    // Uses up the starting tick, which would otherwise close the window again right after the
    // search.
    scene.Frame();
    scene.inventory->SearchLootBox(&box);
    // Several open ticks in a row: the return belongs to the close and must not run on each tick.
    scene.Frames(3);
    EXPECT_EQ(scene.inventory->activeLootBox, &box);
    EXPECT_EQ(scene.inventory->FindItemsLeftInLoot().size(), 1u);
}

}  // namespace
