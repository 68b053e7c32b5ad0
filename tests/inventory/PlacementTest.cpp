/*
 * Checks where items land on the inventory's grids and which cells they take. Tests hand items of
 * a given width and height to AddItem, then read the result back through Placed, PlacedAt and
 * Free. The cells' free flags are the shared state: placing an item clears them, and the next
 * search for room reads them. The main grid is 5 by 4 cells starting at (0, 0), loot cells are
 * numbered from 9000, and equipment panels from 100, 200 and so on in their order in the setup.
 * Adding without a slot needs room in the main grid first; only then may auto-equip move the item
 * into a matching panel.
 */
#include "tests/inventory/InventoryFixture.h"

namespace {

using invtest::Counter;
using invtest::InventoryScene;
using invtest::Setup;

// The search goes down a column before it moves right. Four 2x2 squares therefore land at (0, 0),
// (0, 2), (2, 0) and (2, 2), which leaves only column 4.
TEST(InventoryPlacement, FirstFitFillsLeftmostColumnThenTopmostCell) {
    InventoryScene scene;
    engine::LogCapture log;
    std::vector<BkInventory::Item*> squares;
    for (int k = 0; k < 4; ++k) {
        squares.push_back(&scene.MakeItem(2, 2, k + 1));
        ASSERT_TRUE(scene.inventory->AddItem(squares.back()));
    }
    EXPECT_EQ(scene.PlacedAt(*squares[0]), std::pair(0, 0));
    EXPECT_EQ(scene.PlacedAt(*squares[1]), std::pair(0, 2));
    EXPECT_EQ(scene.PlacedAt(*squares[2]), std::pair(2, 0));
    EXPECT_EQ(scene.PlacedAt(*squares[3]), std::pair(2, 2));

    // Column 4 still has four free cells but is one cell wide, so a 2x2 item is refused while the
    // 1x1 item further down gets (4, 0).
    BkInventory::Item& fifth = scene.MakeItem(2, 2, 9);
    EXPECT_FALSE(scene.inventory->AddItem(&fifth));
    EXPECT_TRUE(log.Contains("Not enough space to pickup item"));
    EXPECT_TRUE(fifth.GetObject().ActiveSelf()) << "a refused item stays in the world";
    EXPECT_EQ(fifth.GetObject().Parent(), nullptr);
    EXPECT_EQ(scene.inventory->inventoryItems.size(), 4u);

    BkInventory::Item& small = scene.MakeItem(1, 1, 10);
    EXPECT_TRUE(scene.inventory->AddItem(&small));
    EXPECT_EQ(scene.PlacedAt(small), std::pair(4, 0));
}

TEST(InventoryPlacement, FootprintPastTheGridEdgeIsNeverFree) {
    InventoryScene scene;
    // Fill columns 0-2 of the top row so that only (3, 0) and (4, 0) stay free there.
    ASSERT_TRUE(scene.inventory->AddItem(&scene.MakeItem(3, 1)));
    // A 5x3 item covers rows 1 to 3 completely, so the two cells at the right end of the top row
    // are the only free ones left.
    BkInventory::Item& below = scene.MakeItem(5, 3);
    ASSERT_TRUE(scene.inventory->AddItem(&below));
    ASSERT_EQ(scene.PlacedAt(below), std::pair(0, 1));
    BkInventory::Item& strip = scene.MakeItem(3, 1, 7);
    // From column 3, a width of 3 needs columns 3, 4 and 5, and the grid ends at column 4. The
    // width of 2 tried at the end fits exactly.
    EXPECT_EQ(scene.inventory->CheckFreeSpaceAtSlot(3, 0, 3, 1), nullptr);
    ASSERT_FALSE(scene.inventory->AddItem(&strip));
    EXPECT_NE(scene.inventory->CheckFreeSpaceAtSlot(3, 0, 2, 1), nullptr);
}

TEST(InventoryPlacement, FreeSpaceTestsRefuseNumbersWithoutCells) {
    InventoryScene scene;
    auto* inventory = scene.inventory;
    // Each case asks for a footprint w by h starting at cell (x, y). At (4, 0) a width of 2 needs
    // column 5, which does not exist; 9003 is likewise the last loot column. The cases with
    // 2147483647 need care in the arithmetic, because adding 1 to that x overflows an int. The
    // smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const struct {
        int x, y, w, h;
        bool found;
    } cases[] = {
        {0, 0, 1, 1, true},
        {4, 3, 1, 1, true},
        {-1, 0, 1, 1, false},
        {0, -1, 1, 1, false},
        {5, 0, 1, 1, false},
        {0, 4, 1, 1, false},
        {4, 0, 2, 1, false},
        {0, 0, 5, 4, true},
        {0, 0, 6, 4, false},
        {9003, 9003, 1, 1, true},
        {9003, 9003, 2, 1, false},
        {2147483647, 0, 2, 1, false},
        {0, 0, 2147483647, 1, false},
        // No cells in the footprint: only the start cell itself has to exist.
        {1, 1, 0, 3, true},
        {7, 7, 0, 0, false},
        // However wide, an empty footprint is answered at once.
        {0, 0, 2147483647, 0, true},
        {-2147483647 - 1, 0, 2147483647, -1, false},
        {2, 3, 2147483647, -2147483647 - 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inventory->CheckFreeSpaceAtSlot(c.x, c.y, c.w, c.h) != nullptr, c.found)
            << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    // With its only cell taken, a 1x1 footprint at (1, 1) is refused, but a footprint without
    // cells has no flag to test and still finds the start cell.
    inventory->MarkSlots(1, 1, 1, 1, false);
    EXPECT_NE(inventory->CheckFreeSpaceAtSlot(1, 1, 0, 0), nullptr)
        << "an empty footprint ignores the free flag";
    EXPECT_EQ(inventory->CheckFreeSpaceAtSlot(1, 1, 1, 1), nullptr);
}

TEST(InventoryPlacement, MarkSlotsSetsFlagsAndColoursAndSkipsMissingNumbers) {
    InventoryScene scene;
    auto* inventory = scene.inventory;
    // A 4x4 footprint at (3, 2) would reach column 6 and row 5. Only the cells in columns 3 and 4
    // of rows 2 and 3 exist, so exactly those four change flag and colour.
    inventory->MarkSlots(3, 2, 4, 4, false);  // runs past the right and bottom edges
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 4; ++y) {
            const bool covered = x >= 3 && y >= 2;
            EXPECT_EQ(scene.Free(x, y), !covered) << x << "," << y;
            EXPECT_EQ(inventory->FindSlotByIndex(x, y)->image->color,
                      covered ? invtest::kHovered : invtest::kNormal);
        }
    }
    // The range starts before the grid and covers all of it. It has to be cut down to existing
    // cells, since visiting a billion by a billion numbers would not finish.
    inventory->MarkSlots(-2, -2, 1000000000, 1000000000, true);  // huge footprints stay cheap
    EXPECT_TRUE(scene.Free(4, 3));
    EXPECT_EQ(inventory->FindSlotByIndex(4, 3)->image->color, invtest::kNormal);
}

TEST(InventoryPlacement, AddItemBuildsTheWidgetAndTakesTheItemIn) {
    InventoryScene scene;
    Counter added(scene.inventory->OnInventoryItemAdd);
    // The 1x4 item fills column 0, which pushes the 2x3 item to (1, 0) and makes its expected
    // position differ from zero.
    ASSERT_TRUE(scene.inventory->AddItem(&scene.MakeItem(1, 4, 1)));
    BkInventory::Item& item = scene.MakeItem(2, 3, 2);
    ASSERT_TRUE(scene.inventory->AddItem(&item));
    EXPECT_EQ(added.count, 2);

    BkInventory::InventoryItem* placed = scene.Placed(item);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(std::pair(placed->x, placed->y), std::pair(1, 0));
    EXPECT_EQ(placed->width, 2);
    EXPECT_EQ(placed->height, 3);
    EXPECT_EQ(placed->inventory.Get(), scene.inventory);
    // A cell is 70 units wide and high, so column 1 gives x = 70, and the 2x3 widget measures 140
    // by 210.
    EXPECT_EQ(placed->finalPosition, engine::Vec2(70.0f, 0.0f));
    engine::Object& widget = placed->GetObject();
    EXPECT_EQ(widget.Parent(), scene.inventoryObject);
    EXPECT_EQ(widget.GetComponent<BkInventory::GridSlot>(), nullptr) << "a widget never counts as a cell";
    EXPECT_EQ(placed->m_rect->Size(), engine::Vec2(140.0f, 210.0f));
    EXPECT_EQ(placed->m_rect->anchoredPosition, engine::Vec2(70.0f, 0.0f));
    EXPECT_EQ(placed->image->color, engine::Rgba(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(placed->image->sprite.name, "icon2");
    EXPECT_NE(placed->stackText, nullptr);

    // The world object is not destroyed when it is taken in; it is hidden and moved under the
    // inventory, which still owns it through the placed widget's item.
    EXPECT_FALSE(item.GetObject().ActiveSelf());
    EXPECT_EQ(item.GetObject().Parent(), scene.inventoryObject);
    for (int x = 1; x <= 2; ++x) {
        for (int y = 0; y <= 2; ++y) {
            EXPECT_FALSE(scene.Free(x, y));
        }
    }
    // A height of 3 covers rows 0 to 2, so the cell just below the footprint has to stay free.
    EXPECT_TRUE(scene.Free(1, 3));
    EXPECT_EQ(scene.inventory->inventoryItems.back().Get(), placed);
    // Cells searched for room are still exactly the registered ones.
    EXPECT_EQ(scene.world.FindAll<BkInventory::GridSlot>().size(), scene.inventory->slots.size());
}

TEST(InventoryPlacement, PickupsNeverMerge) {
    InventoryScene scene;
    // Both stacks have the same id, and 30 + 30 would fit under the maximum of 120, yet AddItem
    // keeps them apart. Merging happens only through AutoStack.
    BkInventory::Item& first = scene.MakeStack(3, 30, 120, "Ammo");
    BkInventory::Item& second = scene.MakeStack(3, 30, 120, "Ammo");
    ASSERT_TRUE(scene.inventory->AddItem(&first));
    ASSERT_TRUE(scene.inventory->AddItem(&second));
    EXPECT_EQ(scene.inventory->inventoryItems.size(), 2u);
    EXPECT_EQ(first.stackSize, 30);
    EXPECT_EQ(scene.PlacedAt(second), std::pair(0, 1));
}

TEST(InventoryPlacement, AddAtSlotPlacesInAnyGridWithoutRecolouringTheWidget) {
    InventoryScene scene;
    Counter added(scene.inventory->OnInventoryItemAdd);
    BkInventory::Item& loot = scene.MakeItem(2, 1);
    ASSERT_TRUE(scene.inventory->AddItem(&loot, 9001, 9002));
    BkInventory::InventoryItem* placed = scene.Placed(loot);
    EXPECT_EQ(placed->GetObject().Parent(), &scene.lootPanel->GetObject());
    // Positions are relative to the grid's own first cell: (9001, 9002) is column 1, row 2 of the
    // loot panel, giving x = 70 and y = -140, since y decreases downwards.
    EXPECT_EQ(placed->m_rect->anchoredPosition, engine::Vec2(70.0f, -140.0f));
    EXPECT_EQ(placed->finalPosition, engine::Vec2(70.0f, -140.0f));
    // Adding at a given slot leaves the template's colour on the widget, whereas AddItem without a
    // slot sets it to white.
    EXPECT_EQ(placed->image->color, invtest::kTemplateColour);
    EXPECT_FALSE(scene.Free(9001, 9002));
    EXPECT_FALSE(scene.Free(9002, 9002));
    EXPECT_TRUE(scene.Free(9001, 9003));
    EXPECT_EQ(added.count, 1);

    // No room test is made: the caller vouches for the footprint.
    ASSERT_TRUE(scene.inventory->AddItem(&scene.MakeItem(1, 1), 9001, 9002));
    // The start cell itself has to exist, or the item is refused without a signal. The count of 2
    // below comes from the first item and the one laid over it.
    EXPECT_FALSE(scene.inventory->AddItem(&scene.MakeItem(1, 1), 5, 0));
    EXPECT_FALSE(scene.inventory->AddItem(&scene.MakeItem(1, 1), -1, -1));
    EXPECT_EQ(added.count, 2);
    // A huge footprint at a slot marks only the cells that exist.
    ASSERT_TRUE(scene.inventory->AddItem(&scene.MakeItem(1000000, 1000000), 4, 3));
    EXPECT_FALSE(scene.Free(4, 3));
}

TEST(InventoryPlacement, AutoEquipMovesANewItemIntoTheFirstFreeMatchingPanel) {
    // The Tool panel comes first so that the type comparison, and not merely the order, decides
    // that the rifle goes to panels[1], whose cells start at (200, 200).
    InventoryScene scene({.panels = {{"Tool", 2, 2}, {"Weapon", 4, 2}, {"Weapon", 4, 2}}});
    Counter added(scene.inventory->OnInventoryItemAdd);
    BkInventory::Item& rifle = scene.MakeItem(4, 2, 1, "Weapon");
    ASSERT_TRUE(scene.inventory->AddItem(&rifle));
    BkInventory::InventoryItem* placed = scene.Placed(rifle);
    EXPECT_EQ(added.count, 1);
    EXPECT_EQ(std::pair(placed->x, placed->y), std::pair(200, 200));
    EXPECT_EQ(placed->myEquipmentPanel.Get(), scene.panels[1]);
    EXPECT_EQ(scene.panels[1]->equipedItem.Get(), &rifle);
    EXPECT_EQ(placed->GetObject().Parent(), &scene.panels[1]->GetObject());
    EXPECT_EQ(placed->finalPosition, engine::Vec2(0.0f, 0.0f));
    // The rifle first took cells in the main grid and was then moved, so all 20 main cells have to
    // be free again while (203, 201), the last cell of its 4x2 footprint in the panel, is taken.
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 4; ++y) {
            EXPECT_TRUE(scene.Free(x, y)) << "main-grid cells are given back";
        }
    }
    EXPECT_FALSE(scene.Free(203, 201));

    BkInventory::Item& second = scene.MakeItem(4, 2, 2, "Weapon");
    ASSERT_TRUE(scene.inventory->AddItem(&second));
    EXPECT_EQ(scene.panels[2]->equipedItem.Get(), &second);
    BkInventory::Item& third = scene.MakeItem(4, 2, 3, "Weapon");
    ASSERT_TRUE(scene.inventory->AddItem(&third));
    EXPECT_EQ(scene.PlacedAt(third), std::pair(0, 0)) << "no free panel: it stays in the backpack";
    EXPECT_EQ(scene.Placed(third)->myEquipmentPanel, nullptr);
    // "weapon" is not "Weapon".
    BkInventory::Item& lower = scene.MakeItem(1, 1, 4, "weapon");
    // Emptying the panel's equipedItem means a Weapon panel with nothing equipped is available, so
    // an occupied panel is not what keeps the item out.
    scene.panels[2]->equipedItem = nullptr;
    ASSERT_TRUE(scene.inventory->AddItem(&lower));
    EXPECT_EQ(scene.Placed(lower)->myEquipmentPanel, nullptr);
}

TEST(InventoryPlacement, AutoEquipNeedsRoomInTheBackpackFirst) {
    InventoryScene scene({.panels = {{"Weapon", 4, 2}}});
    // A 5x4 item takes all 20 main cells. The rifle is then refused although its panel is empty,
    // because AddItem looks for room in the main grid before it considers panels.
    ASSERT_TRUE(scene.inventory->AddItem(&scene.MakeItem(5, 4, 1)));
    engine::LogCapture log;
    BkInventory::Item& rifle = scene.MakeItem(4, 2, 2, "Weapon");
    EXPECT_FALSE(scene.inventory->AddItem(&rifle));
    EXPECT_TRUE(log.Contains("Not enough space to pickup item"));
    EXPECT_EQ(scene.panels[0]->equipedItem, nullptr);
}

TEST(InventoryPlacement, AutoEquipCanBeSwitchedOffAndSkipsPanelsWithoutCells) {
    InventoryScene off({.panels = {{"Weapon", 4, 2}}, .configure = [](BkInventory::BkInventory& inventory) {
                            inventory.autoEquipItems = false;
                        }});
    BkInventory::Item& rifle = off.MakeItem(4, 2, 1, "Weapon");
    ASSERT_TRUE(off.inventory->AddItem(&rifle));
    EXPECT_EQ(off.PlacedAt(rifle), std::pair(0, 0));
    EXPECT_EQ(off.panels[0]->equipedItem, nullptr);

    // The first panel matches by type but has no cells to hold a widget, so it is passed over and
    // the pistol lands at the second panel's first cell.
    InventoryScene empty({.panels = {{"Weapon", 0, 0}, {"Weapon", 4, 2}}});
    BkInventory::Item& pistol = empty.MakeItem(2, 2, 1, "Weapon");
    ASSERT_TRUE(empty.inventory->AddItem(&pistol));
    EXPECT_EQ(empty.PlacedAt(pistol), std::pair(200, 200));
    EXPECT_EQ(empty.panels[0]->equipedItem, nullptr);
}

TEST(InventoryPlacement, AddAtASlotAlsoAutoEquipsAndFreesThatFootprint) {
    InventoryScene scene({.panels = {{"Weapon", 4, 2}}});
    BkInventory::Item& rifle = scene.MakeItem(2, 2, 1, "Weapon");
    // The 2x2 footprint at (3, 2) reaches to (4, 3). Both corners are checked afterwards, since
    // the move to the panel must give back the cells of the requested slot and not those a search
    // would have found.
    ASSERT_TRUE(scene.inventory->AddItem(&rifle, 3, 2));
    EXPECT_EQ(scene.PlacedAt(rifle), std::pair(100, 100));
    EXPECT_TRUE(scene.Free(3, 2));
    EXPECT_TRUE(scene.Free(4, 3));
}

TEST(InventoryPlacement, PlacingAtAPanelCellByNumberDoesNotEquip) {
    InventoryScene scene({.panels = {{"Weapon", 4, 2}}, .configure = [](BkInventory::BkInventory& inventory) {
                              inventory.autoEquipItems = false;
                          }});
    BkInventory::Item& rifle = scene.MakeItem(4, 2, 1, "Weapon");
    // Panel cells can be addressed like any others: the widget goes under the panel and its cells
    // are taken. equipedItem and myEquipmentPanel stay unset because only the equip step fills
    // them, and auto-equip is off here.
    ASSERT_TRUE(scene.inventory->AddItem(&rifle, 100, 100));
    EXPECT_EQ(scene.panels[0]->equipedItem, nullptr);
    EXPECT_EQ(scene.Placed(rifle)->myEquipmentPanel, nullptr);
    EXPECT_EQ(scene.Placed(rifle)->GetObject().Parent(), &scene.panels[0]->GetObject());
    EXPECT_FALSE(scene.Free(103, 101));
}

TEST(InventoryPlacement, EquipItemCoversOnlyThePanelCellsThatExist) {
    InventoryScene scene({.panels = {{"Weapon", 2, 1}}, .configure = [](BkInventory::BkInventory& inventory) {
                              inventory.autoEquipItems = false;
                          }});
    BkInventory::Item& rifle = scene.MakeItem(4, 2, 1, "Weapon");
    ASSERT_TRUE(scene.inventory->AddItem(&rifle));
    BkInventory::InventoryItem* placed = scene.Placed(rifle);
    // The item is 4x2 but the panel only 2x1, so just (100, 100) and (101, 100) can be marked.
    // Called directly, EquipItem leaves the old cells taken; whoever calls it has to free them, as
    // the auto-equip path of AddItem does.
    scene.inventory->EquipItem(scene.panels[0], placed);
    EXPECT_EQ(std::pair(placed->x, placed->y), std::pair(100, 100));
    EXPECT_FALSE(scene.Free(100, 100));
    EXPECT_FALSE(scene.Free(101, 100));
    EXPECT_FALSE(scene.Free(0, 0)) << "equipping does not free the cells the item covered before";
    EXPECT_EQ(scene.panels[0]->equipedItem.Get(), &rifle);
}

}  // namespace
