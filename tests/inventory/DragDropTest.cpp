// Dragging placed items with the pointer, through the engine's event system: where a drop lands,
// the preview colours, merging, equipping, moving between grids, dropping outside and falling back.

#include "inventory/InventoryInteraction.h"
#include "platform/kits/shooter/Consumable.h"
#include "tests/inventory/InventoryFixture.h"

#include <algorithm>
#include <string>

namespace {

using BkInventory::InventoryItem;
using BkInventory::Item;
using invtest::Counter;
using invtest::InventoryScene;

// The widget's top-left corner on screen and the cell's.
void ExpectRestsOnCell(InventoryScene& scene, const Item& item, int x, int y) {
    // Compares only the left and the top edges, so it also works for items larger than one cell.
    // Screen y grows upwards, which makes Max().y the top. A resting widget glides to its place,
    // so let frames pass before calling this after a longer way back.
    const auto widget = scene.Placed(item)->m_rect->ScreenRect();
    const auto cell = scene.inventory->FindSlotByIndex(x, y)
                          ->GetObject()
                          .GetComponent<engine::RectTransform>()
                          ->ScreenRect();
    EXPECT_NEAR(widget.min.x, cell.min.x, 0.5f);
    EXPECT_NEAR(widget.Max().y, cell.Max().y, 0.5f);
}

int CountLines(const engine::LogCapture& log, const std::string& line) {
    // Counts lines equal to the whole text, not lines that merely contain it.
    return static_cast<int>(std::count(log.Lines().begin(), log.Lines().end(), line));
}

// Tells that no cell of the footprint is free, but not which item covers it or whether cells
// elsewhere are taken as well; callers check those separately.
bool FootprintCovered(InventoryScene& scene, int x, int y, int w, int h) {
    for (int i = x; i < x + w; ++i) {
        for (int j = y; j < y + h; ++j) {
            if (scene.Free(i, j)) {
                return false;
            }
        }
    }
    return true;
}

// The screen rectangle of the cells of a footprint.
engine::RectTransform::Rect CellsRect(InventoryScene& scene, int x, int y, int w, int h) {
    auto rect = [&](int i, int j) {
        return scene.inventory->FindSlotByIndex(i, j)
            ->GetObject()
            .GetComponent<engine::RectTransform>()
            ->ScreenRect();
    };
    const auto topLeft = rect(x, y);
    // The width and height include the first cell, hence the - 1: a 2 × 2 at (0, 2) has its far
    // corner at (1, 3).
    const auto bottomRight = rect(x + w - 1, y + h - 1);
    // Rows run down the grid while screen y runs up, so the lower edge comes from the bottom-right
    // cell and the upper edge from the top-left one.
    return {{topLeft.min.x, bottomRight.min.y},
            {bottomRight.Max().x - topLeft.min.x, topLeft.Max().y - bottomRight.min.y}};
}

// Every cell is covered by at most one placed item, and its flag says whether one covers it.
void ExpectNoOverlap(InventoryScene& scene) {
    for (const auto& slot : scene.inventory->slots) {
        int covering = 0;
        for (const auto& entry : scene.inventory->inventoryItems) {
            const InventoryItem* placed = entry.Get();
            // The ranges are half-open: an item at x = 1 with width 2 covers 1 and 2 but not 3.
            // Null entries in the list cover nothing. Coordinates alone are enough to tell the
            // grids apart, as each grid has its own range.
            covering += placed != nullptr && slot->x >= placed->x && slot->x < placed->x + placed->width &&
                                slot->y >= placed->y && slot->y < placed->y + placed->height
                            ? 1
                            : 0;
        }
        EXPECT_LE(covering, 1) << slot->x << "," << slot->y;
        // Checked in both directions: a covered cell marked free would let a second item land
        // there, and an uncovered cell marked taken would be lost to the grid.
        EXPECT_EQ(slot->free, covering == 0) << slot->x << "," << slot->y;
    }
}

TEST(InventoryDrag, DropsLandCentredOnTheCellUnderThePointerOrFallBack) {
    const struct {
        int width, height;
        int overX, overY;
        int landX, landY;  // where the item ends; its start (0, 0) when it falls back
    } cases[] = {
        {2, 2, 3, 1, 3, 1},  // a 2 × 2 takes the hovered cell as its top-left
        {3, 3, 2, 2, 1, 1},  // a 3 × 3 is centred on it, one cell left and up
        {2, 2, 4, 0, 0, 0},  // would need (5, 0): back it goes
        {2, 2, 1, 1, 1, 1},  // overlapping its own old place is fine
        {1, 1, 4, 3, 4, 3},
    };
    for (const auto& c : cases) {
        InventoryScene scene;
        scene.OpenWindow();
        Item& item = scene.MakeItem(c.width, c.height);
        ASSERT_TRUE(scene.inventory->AddItem(&item));
        scene.DragAndDrop(scene.ItemPoint(item), scene.CellCentre(c.overX, c.overY));
        EXPECT_EQ(scene.PlacedAt(item), std::pair(c.landX, c.landY)) << c.width << " over " << c.overX;
        EXPECT_TRUE(FootprintCovered(scene, c.landX, c.landY, c.width, c.height));
        // Counting over the whole 5 by 4 grid finds cells that stayed taken at the old place,
        // which the footprint check cannot see: a 2 × 2 moved from (0, 0) to (3, 1) must leave 4
        // covered cells, not 8.
        int covered = 0;
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 4; ++j) {
                covered += scene.Free(i, j) ? 0 : 1;
            }
        }
        EXPECT_EQ(covered, c.width * c.height) << "the old footprint is free again";
        ExpectRestsOnCell(scene, item, c.landX, c.landY);
        EXPECT_FALSE(scene.Placed(item)->drag);
    }
}

TEST(InventoryDrag, TheDraggedWidgetFollowsThePointerSeeThroughAndHalfClear) {
    InventoryScene scene;
    scene.OpenWindow();
    Item& item = scene.MakeItem(2, 1);
    ASSERT_TRUE(scene.inventory->AddItem(&item));
    InventoryItem* placed = scene.Placed(item);
    const engine::Vec2 target = scene.CellCentre(2, 3);
    // DragTo leaves the button held, so the state in the middle of the drag can be looked at until
    // Release.
    scene.DragTo(scene.ItemPoint(item), target);

    EXPECT_TRUE(placed->drag);
    // A dragged widget that still took raycasts would lie under the pointer and hide the cell
    // below it. The Raycast further down shows that the cell is reached.
    EXPECT_FALSE(placed->image->raycastTarget);
    EXPECT_FLOAT_EQ(placed->image->color.a, 0.5f);
    EXPECT_FALSE(scene.input->CursorVisible());
    EXPECT_EQ(&placed->GetObject(), scene.inventoryObject->Children().back()) << "drawn above the rest";
    const engine::Vec2 pivotOnScreen = placed->m_rect->ScreenPosition();
    // The widget is held one unit to the right of the pointer, which is why x has an offset and y
    // has none.
    EXPECT_NEAR(pivotOnScreen.x, target.x + 1.0f, 0.5f);
    EXPECT_NEAR(pivotOnScreen.y, target.y, 0.5f);
    EXPECT_NEAR(placed->m_rect->pivot.x, 0.5f, 0.01f);
    EXPECT_EQ(scene.events->Raycast(target), &scene.inventory->FindSlotByIndex(2, 3)->GetObject());

    scene.Release();
    // The release has to undo what the drag changed; a widget that no longer took raycasts could
    // not be picked up again.
    EXPECT_TRUE(placed->image->raycastTarget);
    EXPECT_EQ(placed->image->color, (engine::Rgba{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(scene.input->CursorVisible());
}

TEST(InventoryDrag, PreviewColoursTheProspectiveFootprintOneEventLate) {
    InventoryScene scene;
    scene.OpenWindow();
    Item& dragged = scene.MakeItem(2, 2, 1);
    Item& blocker = scene.MakeItem(1, 1, 2);
    Item& sameKind = scene.MakeItem(1, 2, 1);
    ASSERT_TRUE(scene.inventory->AddItem(&dragged));   // (0, 0)
    ASSERT_TRUE(scene.inventory->AddItem(&blocker));   // (0, 2)
    ASSERT_TRUE(scene.inventory->AddItem(&sameKind));  // (1, 2)
    auto colour = [&](int x, int y) { return scene.inventory->FindSlotByIndex(x, y)->image->color; };

    // Entering cell (3, 1) only remembers it; a second move over it draws the footprint.
    scene.MoveTo(scene.ItemPoint(dragged));
    // Pressed and moved step by step instead of through DragTo, because the colours between single
    // pointer events are what is tested.
    scene.Press();
    scene.MoveTo(scene.CellCentre(3, 0));
    scene.MoveTo(scene.CellCentre(3, 1));
    EXPECT_EQ(colour(3, 1), invtest::kNormal);
    // Two units to the side stay inside the cell, so no other cell is entered and the move only
    // brings one more drag event.
    scene.MoveTo(scene.CellCentre(3, 1) + engine::Vec2{2.0f, 0.0f});
    for (auto [x, y] : {std::pair{3, 1}, {4, 1}, {3, 2}, {4, 2}}) {
        EXPECT_EQ(colour(x, y), invtest::kHovered) << x << "," << y;
    }
    EXPECT_EQ(colour(0, 0), invtest::kNormal) << "the dragged item's own cells are free meanwhile";

    // Over the blocker (up-left of the dragged item's old place is not the case here): its own size.
    scene.MoveTo(scene.CellCentre(0, 2));
    // The dragged item is 2 × 2, but over an item of another kind only that item's own footprint
    // is marked, here a single cell.
    EXPECT_EQ(colour(0, 2), invtest::kBlocked);
    EXPECT_EQ(colour(3, 1), invtest::kNormal) << "the earlier preview is cleared";
    EXPECT_EQ(colour(1, 2), invtest::kHovered) << "covered cell outside the preview keeps its resting colour";

    // Over a stack of the same kind: its whole footprint lights up.
    scene.MoveTo(scene.CellCentre(1, 3));
    // The item of the same kind is 1 × 2 and starts at (1, 2), so pointing at its lower cell (1,
    // 3) has to light the upper one too.
    EXPECT_EQ(colour(1, 2), invtest::kHovered);
    EXPECT_EQ(colour(1, 3), invtest::kHovered);
    // The hovered colour has two uses: it previews a possible drop and it is the resting colour of
    // a covered cell. For this cell it means that the blocked colour has been cleared.
    EXPECT_EQ(colour(0, 2), invtest::kHovered) << "resting colour of a covered cell";

    scene.Release();
    EXPECT_EQ(colour(0, 0), invtest::kHovered) << "back at its place, covered";
    EXPECT_EQ(colour(3, 1), invtest::kNormal);
}

TEST(InventoryDrag, AStackMergesOntoOneOfTheSameKindWhenTheSumFits) {
    // The sum is 50 + 30 = 80, which fits the limit of 100 but not that of 60.
    for (int maxStack : {100, 60}) {
        InventoryScene scene;
        scene.OpenWindow();
        Item& target = scene.MakeStack(3, 50, maxStack);
        Item& dragged = scene.MakeStack(3, 30, maxStack);
        ASSERT_TRUE(scene.inventory->AddItem(&target));   // (0, 0)
        ASSERT_TRUE(scene.inventory->AddItem(&dragged));  // (0, 1)
        Counter removed(scene.inventory->OnInventoryItemRemove);
        // A successful merge destroys the dragged object. The Ref then reads as null, whereas the
        // plain reference must not be used any more.
        const engine::Ref<engine::Object> draggedObject = &dragged.GetObject();
        scene.DragAndDrop(scene.ItemPoint(dragged), scene.ItemPoint(target));
        if (maxStack == 100) {
            EXPECT_EQ(target.stackSize, 80);
            EXPECT_EQ(scene.PlacedAt(target), std::pair(0, 0));
            EXPECT_EQ(scene.inventory->inventoryItems.size(), 1u);
            EXPECT_EQ(removed.count, 1);
            EXPECT_EQ(scene.audio->CountPlays("click"), 1);
            EXPECT_EQ(draggedObject, nullptr);
            EXPECT_TRUE(scene.Free(0, 1));
        } else {
            // Nothing is merged in part: with a limit of 60, ten units would still fit, but both
            // stacks keep their numbers.
            EXPECT_EQ(target.stackSize, 50);
            EXPECT_EQ(dragged.stackSize, 30);
            EXPECT_EQ(scene.PlacedAt(dragged), std::pair(0, 1)) << "too much for one stack: back it goes";
            EXPECT_FALSE(scene.Free(0, 1));
            EXPECT_EQ(removed.count, 0);
            EXPECT_EQ(scene.audio->CountPlays("click"), 0);
        }
    }
}

TEST(InventoryDrag, ItemsOfAnotherKindDoNotMerge) {
    InventoryScene scene;
    scene.OpenWindow();
    Item& a = scene.MakeStack(3, 5);
    Item& b = scene.MakeStack(4, 5);
    ASSERT_TRUE(scene.inventory->AddItem(&a));
    ASSERT_TRUE(scene.inventory->AddItem(&b));
    scene.DragAndDrop(scene.ItemPoint(b), scene.ItemPoint(a));
    EXPECT_EQ(a.stackSize, 5);
    EXPECT_EQ(scene.PlacedAt(b), std::pair(0, 1));
    ExpectRestsOnCell(scene, b, 0, 1);
}

TEST(InventoryDrag, DroppingOnAPanelEquipsOnlyItsOwnType) {
    invtest::Setup setup;
    setup.panels = {{"Weapon", 4, 2}};
    // With automatic equipping off, the panel can only be filled by the drags below.
    setup.configure = [](BkInventory::BkInventory& inv) { inv.autoEquipItems = false; };
    InventoryScene scene(setup);
    scene.OpenWindow(true);
    Item& food = scene.MakeItem(1, 1, 6, "Food");
    Item& rifle = scene.MakeItem(2, 1, 1, "Weapon");
    ASSERT_TRUE(scene.inventory->AddItem(&food));               // main (0, 0)
    ASSERT_TRUE(scene.inventory->AddItem(&rifle, 9000, 9000));  // straight from the loot grid
    // The coordinates name the grid: the backpack starts at (0, 0), this panel at (100, 100) and
    // the loot grid at (9000, 9000).
    BkInventory::EquipmentPanel& panel = *scene.panels[0];

    scene.DragAndDrop(scene.ItemPoint(food), scene.CellCentre(100, 100));
    EXPECT_EQ(scene.PlacedAt(food), std::pair(0, 0));
    EXPECT_EQ(panel.equipedItem, nullptr);

    scene.DragAndDrop(scene.ItemPoint(rifle), scene.CellCentre(100, 100));
    EXPECT_EQ(scene.PlacedAt(rifle), std::pair(100, 100));
    EXPECT_EQ(panel.equipedItem, &rifle);
    EXPECT_EQ(scene.Placed(rifle)->myEquipmentPanel, &panel);
    EXPECT_EQ(scene.Placed(rifle)->GetObject().Parent(), &panel.GetObject());
    EXPECT_TRUE(scene.Free(9000, 9000));
    // The rifle is two cells wide, so the neighbour of its first cell must be taken as well.
    EXPECT_FALSE(scene.Free(101, 100));
    ExpectRestsOnCell(scene, rifle, 100, 100);

    // Out of the panel to an invalid spot: unequipped for the drag, equipped again when it returns.
    scene.DragTo(scene.ItemPoint(rifle), scene.CellCentre(0, 0));
    EXPECT_EQ(panel.equipedItem, nullptr);
    scene.Release();
    // Gives the widget time to glide back before its resting place is measured.
    scene.Frames(20);
    EXPECT_EQ(panel.equipedItem, &rifle);
    EXPECT_EQ(scene.PlacedAt(rifle), std::pair(100, 100));
    EXPECT_FALSE(scene.Free(100, 100));
    ExpectRestsOnCell(scene, rifle, 100, 100);

    // Into the backpack: no longer equipped anywhere.
    scene.DragAndDrop(scene.ItemPoint(rifle), scene.CellCentre(2, 2));
    EXPECT_EQ(scene.PlacedAt(rifle), std::pair(2, 2));
    // Leaving the panel has to clear both ends of the link: the panel's item here and the placed
    // item's panel below.
    EXPECT_EQ(panel.equipedItem, nullptr);
    EXPECT_EQ(scene.Placed(rifle)->myEquipmentPanel, nullptr);
    EXPECT_TRUE(scene.Free(100, 100));
}

TEST(InventoryDrag, ItemsMoveBetweenTheBackpackAndTheLootGrid) {
    InventoryScene scene;
    scene.OpenWindow(true);
    Item& item = scene.MakeItem(1, 2);
    ASSERT_TRUE(scene.inventory->AddItem(&item));
    scene.DragAndDrop(scene.ItemPoint(item), scene.CellCentre(9002, 9001));
    EXPECT_EQ(scene.PlacedAt(item), std::pair(9002, 9001));
    // The widget changes its parent together with its coordinates, since its anchored position is
    // relative to the parent. The drag back has to restore the inventory object as parent.
    EXPECT_EQ(scene.Placed(item)->GetObject().Parent(), &scene.lootPanel->GetObject());
    EXPECT_TRUE(scene.Free(0, 0));
    // The item is 1 × 2, so from (9002, 9001) it also covers (9002, 9002).
    EXPECT_FALSE(scene.Free(9002, 9002));
    ExpectRestsOnCell(scene, item, 9002, 9001);

    scene.DragAndDrop(scene.ItemPoint(item), scene.CellCentre(4, 1));
    EXPECT_EQ(scene.PlacedAt(item), std::pair(4, 1));
    EXPECT_EQ(scene.Placed(item)->GetObject().Parent(), scene.inventoryObject);
    EXPECT_TRUE(scene.Free(9002, 9001));
}

TEST(InventoryDrag, ReleasingOverEmptySpaceDropsOnlyWhenAllowed) {
    for (bool allowed : {true, false}) {
        invtest::Setup setup;
        setup.configure = [allowed](BkInventory::BkInventory& inv) { inv.dragItemOutsideToDrop = allowed; };
        InventoryScene scene(setup);
        // Away from the origin, so that an item put down at the world's origin would fail the
        // distance check below.
        scene.player->SetPosition({2.0f, 0.0f, 5.0f});
        scene.OpenWindow();
        Item& item = scene.MakeItem(1, 1);
        ASSERT_TRUE(scene.inventory->AddItem(&item));
        Counter dropped(scene.inventory->OnInventoryItemDrop);
        // This point lies outside the grids, so only the flag decides between dropping the item
        // and sending it back.
        scene.DragAndDrop(scene.ItemPoint(item), {1800.0f, 100.0f});
        if (allowed) {
            EXPECT_EQ(dropped.count, 1);
            EXPECT_TRUE(scene.inventory->inventoryItems.empty());
            EXPECT_TRUE(item.GetObject().ActiveInHierarchy());
            EXPECT_EQ(item.GetObject().Parent(), nullptr);
            // The item lands at the player's position plus its forward vector, active and without
            // a parent, so closing or moving the inventory does not affect it.
            const engine::Vec3 at = item.GetObject().Position();
            EXPECT_NEAR(engine::Distance(at, engine::Vec3{2.0f, 0.0f, 5.0f} + scene.player->Forward()), 0.0f,
                        1e-4f);
            EXPECT_TRUE(scene.Free(0, 0));
        } else {
            EXPECT_EQ(dropped.count, 0);
            EXPECT_EQ(scene.PlacedAt(item), std::pair(0, 0));
            EXPECT_FALSE(scene.Free(0, 0));
            ExpectRestsOnCell(scene, item, 0, 0);
        }
    }
}

TEST(InventoryDrag, ALootItemThatFallsBackStillCountsAsLoot) {
    InventoryScene scene;
    scene.OpenWindow(true);
    // Fills the whole 5 by 4 backpack, so no place is left there and the loot item has to return.
    Item& blocker = scene.MakeItem(5, 4);
    Item& loot = scene.MakeItem(1, 1, 2);
    ASSERT_TRUE(scene.inventory->AddItem(&blocker));
    ASSERT_TRUE(scene.inventory->AddItem(&loot, 9001, 9001));
    scene.DragAndDrop(scene.ItemPoint(loot), scene.CellCentre(2, 2));
    EXPECT_EQ(scene.PlacedAt(loot), std::pair(9001, 9001));
    EXPECT_FALSE(scene.Free(9001, 9001));
    ExpectRestsOnCell(scene, loot, 9001, 9001);
    // The failed drag must leave the item in the loot grid for this search too, not only in its
    // coordinates.
    ASSERT_EQ(scene.inventory->FindItemsLeftInLoot().size(), 1u);
}

TEST(InventoryDrag, AWidgetCoversItsCellsAtEveryCanvasScale) {
    // Widget and cells are compared in screen units, so a scale applied to one but not to the
    // other shows up at the factors other than 1.
    for (float factor : {1.0f, 2.0f, 0.75f, 3.0f}) {
        invtest::Setup setup;
        setup.scaleFactor = factor;
        setup.panels = {{"Weapon", 2, 2}};
        InventoryScene scene(setup);
        scene.OpenWindow(true);
        Item& stack = scene.MakeItem(2, 2, 3, "Misc", 20, true, 100);
        Item& other = scene.MakeItem(2, 2, 3, "Misc", 30, true, 100);
        Item& loot = scene.MakeItem(2, 1, 4);
        Item& pistol = scene.MakeItem(2, 2, 5, "Weapon");
        ASSERT_TRUE(scene.inventory->AddItem(&stack));             // (0, 0)
        ASSERT_TRUE(scene.inventory->AddItem(&other));             // (0, 2)
        ASSERT_TRUE(scene.inventory->AddItem(&loot, 9000, 9000));  // by slot number
        ASSERT_TRUE(scene.inventory->AddItem(&pistol));            // auto-equipped at (100, 100)
        // Lets the widgets reach their places before their rectangles are compared with the cells.
        scene.Frames(20);
        const struct {
            const Item* item;
            int x, y, w, h;
        } covers[] = {{&stack, 0, 0, 2, 2}, {&loot, 9000, 9000, 2, 1}, {&pistol, 100, 100, 2, 2}};
        for (const auto& c : covers) {
            const auto widget = scene.Placed(*c.item)->m_rect->ScreenRect();
            const auto cells = CellsRect(scene, c.x, c.y, c.w, c.h);
            EXPECT_NEAR(widget.min.x, cells.min.x, 0.5f) << factor;
            EXPECT_NEAR(widget.min.y, cells.min.y, 0.5f) << factor;
            EXPECT_NEAR(widget.size.x, cells.size.x, 0.5f) << factor;
            EXPECT_NEAR(widget.size.y, cells.size.y, 0.5f) << factor;
            // Besides having the right size, the widget must take the pointer at its last cell;
            // otherwise a large item could only be picked up near its first one.
            EXPECT_EQ(scene.events->Raycast(scene.CellCentre(c.x + c.w - 1, c.y + c.h - 1)),
                      &scene.Placed(*c.item)->GetObject())
                << "the far corner takes the pointer too, at " << factor;
        }

        // Taken by its far corner and let go over the other stack's far corner: the stacks merge.
        scene.DragAndDrop(scene.CellCentre(1, 3), scene.CellCentre(1, 1));
        EXPECT_EQ(stack.stackSize, 50) << factor;
        EXPECT_EQ(scene.Placed(other), nullptr) << factor;
    }
}

TEST(InventoryDrag, AnItemWhoseOldCellsWereTakenDuringTheDragEndsWithoutOverlap) {
    enum class Release { OverNothing, OntoTheStack, OutsideAllowed };
    // In each row a pickup takes (0, 0) during the drag, and the other stack holds (0, 1). With
    // two rows and five columns the next free cell is (1, 0), because the search goes down a
    // column before it moves right; with a single column nothing is free. A merge gives 5 + 7 =
    // 12.
    const struct {
        const char* name;
        int column;
        Release release;
        std::pair<int, int> landsAt;  // (-1, -1): not on a grid
        bool inTheWorld;
        int stackAfter;  // of the stack it was let go over
    } cases[] = {
        {"falling back, it takes the first free place", 5, Release::OverNothing, {1, 0}, false, 5},
        {"falling back with no room left, it goes into the world",
         1,
         Release::OverNothing,
         {-1, -1},
         true,
         5},
        {"merged, it frees nothing", 5, Release::OntoTheStack, {-1, -1}, false, 12},
        {"dropped outside, it frees nothing", 5, Release::OutsideAllowed, {-1, -1}, true, 5},
    };
    for (const auto& c : cases) {
        invtest::Setup setup;
        setup.column = c.column;
        setup.row = 2;
        setup.configure = [&](BkInventory::BkInventory& inv) {
            inv.dragItemOutsideToDrop = c.release == Release::OutsideAllowed;
        };
        InventoryScene scene(setup);
        scene.player->SetPosition({0.0f, 0.0f, 3.0f});
        scene.OpenWindow();
        Item& dragged = scene.MakeStack(3, 7);
        Item& stack = scene.MakeStack(3, 5);
        ASSERT_TRUE(scene.inventory->AddItem(&dragged));  // (0, 0)
        ASSERT_TRUE(scene.inventory->AddItem(&stack));    // (0, 1)
        Counter dropped(scene.inventory->OnInventoryItemDrop);
        // Needed because a merge destroys the dragged item; the checks at the end ask this Ref
        // before they touch the item.
        const engine::Ref<Item> draggedRecord = &dragged;

        // Two of the release kinds use the same point outside the grids and differ only in whether
        // the inventory allows dropping there.
        const engine::Vec2 to =
            c.release == Release::OntoTheStack ? scene.ItemPoint(stack) : engine::Vec2{1800.0f, 100.0f};
        scene.DragTo(scene.ItemPoint(dragged), to);
        // A pickup while the drag goes on lands on the cell the dragged item left.
        Item& pickup = scene.MakeItem(1, 1, 9);
        ASSERT_TRUE(scene.inventory->AddItem(&pickup));
        // The situation under test depends on this: the cells of a dragged item count as free, so
        // the pickup gets them.
        ASSERT_EQ(scene.PlacedAt(pickup), std::pair(0, 0));
        scene.Release();
        scene.Frames(20);

        EXPECT_EQ(scene.PlacedAt(pickup), std::pair(0, 0)) << c.name;
        // Freeing the old cells a second time on release would mark this cell free although the
        // pickup now lies on it.
        EXPECT_FALSE(scene.Free(0, 0)) << c.name;
        EXPECT_EQ(stack.stackSize, c.stackAfter) << c.name;
        ExpectNoOverlap(scene);
        if (c.landsAt.first >= 0) {
            EXPECT_EQ(scene.PlacedAt(dragged), c.landsAt) << c.name;
            ExpectRestsOnCell(scene, dragged, c.landsAt.first, c.landsAt.second);
        } else {
            // The order of the two conditions matters: after a merge the Ref is null and the item
            // must not be looked up.
            EXPECT_TRUE(draggedRecord == nullptr || scene.Placed(dragged) == nullptr) << c.name;
        }
        if (c.inTheWorld) {
            // The item must exist before the lines below may use it, so this check ends the test
            // on failure.
            ASSERT_NE(draggedRecord, nullptr) << c.name;
            EXPECT_TRUE(dragged.GetObject().ActiveInHierarchy()) << c.name;
            EXPECT_EQ(dragged.GetObject().Parent(), nullptr) << c.name;
            EXPECT_NEAR(engine::Distance(dragged.GetObject().Position(),
                                         engine::Vec3{0.0f, 0.0f, 3.0f} + scene.player->Forward()),
                        0.0f, 1e-4f)
                << c.name;
            EXPECT_EQ(dropped.count, 1) << c.name;
            // A drop into the world keeps the units together; none are lost or left in the
            // inventory.
            EXPECT_EQ(dragged.stackSize, 7) << c.name;
        } else {
            EXPECT_EQ(dropped.count, 0) << c.name;
        }
    }
}

// --- Clicks ------------------------------------------------------------------------------------------

TEST(InventoryClicks, DoubleClicksUseConsumablesAndSplitOtherStacks) {
    // Button 0 is left and 1 is right. A split halves the stack, 6 into 3 and 3. The right button
    // does the same as the left and then drops what remains of the clicked item: from a consumable
    // stack of 3 one unit is used and the rest dropped, while a single consumable is used up and
    // leaves nothing to drop.
    const struct {
        const char* name;
        bool consumable;
        int stack;
        int button;
        int kept;         // units left on the clicked placed item; -1: it is gone
        int split;        // units in a new placed item; 0: none
        bool droppedOne;  // the clicked item lies in the world afterwards
        int used;
    } cases[] = {
        {"left, consumable stack", true, 3, 0, 2, 0, false, 1},
        {"left, other stack", false, 6, 0, 3, 3, false, 0},
        {"left, single non-consumable", false, 1, 0, 1, 0, false, 0},
        {"right, single consumable", true, 1, 1, -1, 0, false, 1},
        {"right, other stack", false, 6, 1, -1, 3, true, 0},
        {"right, consumable stack", true, 3, 1, -1, 0, true, 1},
    };
    for (const auto& c : cases) {
        InventoryScene scene;
        scene.OpenWindow();
        engine::LogCapture log;
        Item& item = scene.MakeItem(1, 1, 6, "Food", c.stack, true, 10, "Canned Food");
        if (c.consumable) {
            // This component is what makes the item usable; without it a stack of the same type
            // and title is split.
            item.GetObject().AddComponent<shooter::Consumable>();
        }
        Counter used(item.onUseEvent);
        ASSERT_TRUE(scene.inventory->AddItem(&item));
        // Both Refs are taken before the click, since using up the last unit destroys the object
        // and its item.
        const engine::Ref<engine::Object> object = &item.GetObject();
        const engine::Ref<Item> record = &item;
        scene.DoubleClick(scene.ItemPoint(item), c.button);
        scene.Frame();

        EXPECT_EQ(used.count, c.used) << c.name;
        // Asks the Ref first, because the item may be gone by now and Placed would then be given a
        // dead reference.
        InventoryItem* clicked = record != nullptr ? scene.Placed(item) : nullptr;
        if (c.kept < 0) {
            EXPECT_EQ(clicked, nullptr) << c.name;
        } else {
            ASSERT_NE(clicked, nullptr) << c.name;
            EXPECT_EQ(item.stackSize, c.kept) << c.name;
        }
        int others = 0;
        for (const auto& entry : scene.inventory->inventoryItems) {
            // Anything placed other than the clicked item must be the new half of a split, so its
            // size is compared with the expected split.
            if (entry != nullptr && entry->item != record) {
                ++others;
                EXPECT_EQ(entry->item->stackSize, c.split) << c.name;
            }
        }
        EXPECT_EQ(others, c.split > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(object != nullptr && object->ActiveInHierarchy(), c.droppedOne) << c.name;
        // The two presses count as one double click, so one line is expected and not two.
        EXPECT_EQ(CountLines(log, "Double click on item"), 1) << c.name;
        EXPECT_EQ(CountLines(log, "Use item"), c.consumable ? 1 : 0) << c.name;
    }
}

TEST(InventoryClicks, ARightDoubleClickOnAnEquippedItemUnequipsItsPanel) {
    invtest::Setup setup;
    setup.panels = {{"Weapon", 2, 2}};
    InventoryScene scene(setup);
    scene.OpenWindow();
    Item& pistol = scene.MakeItem(2, 2, 2, "Weapon");
    // Automatic equipping is left at its default here, so adding the item already puts it on the
    // panel; the ASSERT below confirms that before the click.
    ASSERT_TRUE(scene.inventory->AddItem(&pistol));
    ASSERT_EQ(scene.panels[0]->equipedItem, &pistol);
    scene.Frames(20);  // glides onto the panel
    scene.DoubleClick(scene.ItemPoint(pistol), 1);
    EXPECT_EQ(scene.panels[0]->equipedItem, nullptr);
    EXPECT_TRUE(pistol.GetObject().ActiveInHierarchy());
    EXPECT_TRUE(scene.Free(100, 100));
}

TEST(InventoryClicks, APanelKeepsItsEquippedItemWhenAnotherItemOnItIsDraggedOrDropped) {
    for (const char* how : {"dragged out and back", "right double click", "action panel"}) {
        invtest::Setup setup;
        setup.panels = {{"Weapon", 2, 1}};
        // Off, so that the equipped item is the one set by hand below and not the first weapon
        // added.
        setup.configure = [](BkInventory::BkInventory& inv) { inv.autoEquipItems = false; };
        InventoryScene scene(setup);
        auto* actions =
            scene.world.CreateObject("Item Actions").AddComponent<BkInventory::InventoryInteraction>();
        scene.OpenWindow();
        // Two items on one panel, the second the equipped one, as a loaded game restores them.
        Item& knife = scene.MakeItem(1, 1, 1, "Weapon");
        Item& pistol = scene.MakeItem(1, 1, 2, "Weapon");
        ASSERT_TRUE(scene.inventory->AddItem(&knife, 100, 100));
        ASSERT_TRUE(scene.inventory->AddItem(&pistol, 101, 100));
        // A panel that was cleared whenever some item left it would lose the pistol when the knife
        // goes. The panel must let go only of the item it has equipped.
        scene.panels[0]->equipedItem = &pistol;
        scene.Frames(20);

        // As a std::string the name is compared by its text; comparing the char pointers with
        // literals would compare addresses.
        const std::string name = how;
        if (name == "dragged out and back") {
            scene.DragAndDrop(scene.ItemPoint(knife), {1800.0f, 100.0f});
            // This inventory does not drop items released outside, so the knife comes back to its
            // old cell.
            EXPECT_EQ(scene.PlacedAt(knife), std::pair(100, 100));
        } else if (name == "right double click") {
            scene.DoubleClick(scene.ItemPoint(knife), 1);
            EXPECT_TRUE(knife.GetObject().ActiveInHierarchy());
        } else {
            // The action panel works on the placed item assigned to it, so this has to be set
            // before RemoveItem.
            actions->InventoryItem = scene.Placed(knife);
            actions->RemoveItem();
            EXPECT_TRUE(knife.GetObject().ActiveInHierarchy());
        }
        EXPECT_EQ(scene.panels[0]->equipedItem, &pistol) << how;
        ExpectNoOverlap(scene);
    }
}

TEST(InventoryClicks, ASingleClickDoesNothing) {
    InventoryScene scene;
    scene.OpenWindow();
    engine::LogCapture log;
    Item& item = scene.MakeItem(1, 1, 6, "Food", 6, true, 10);
    ASSERT_TRUE(scene.inventory->AddItem(&item));
    scene.MoveTo(scene.ItemPoint(item));
    // The right button on a stack of 6 is a telling choice: a double click would both split and
    // drop it, so a single click taken for one would change the size or the list.
    scene.Press(1);
    scene.Release(1);
    scene.Frames(10);
    EXPECT_EQ(item.stackSize, 6);
    EXPECT_EQ(scene.inventory->inventoryItems.size(), 1u);
    EXPECT_EQ(CountLines(log, "Double click on item"), 0);
}

// --- The widget's own tick ---------------------------------------------------------------------------

TEST(InventoryItemTick, TheLabelShowsTheCountFromTwoUp) {
    // An empty label and a missing one are different results, so the text component is required to
    // exist even where nothing is shown.
    const struct {
        int stack;
        const char* shown;
    } cases[] = {{0, ""}, {1, ""}, {2, "2"}, {15, "15"}};
    for (const auto& c : cases) {
        InventoryScene scene;
        Item& item = scene.MakeStack(3, c.stack);
        ASSERT_TRUE(scene.inventory->AddItem(&item));
        scene.Frame();
        ASSERT_NE(scene.Placed(item)->stackText, nullptr);
        EXPECT_EQ(scene.Placed(item)->stackText->text, c.shown) << c.stack;
    }
}

TEST(InventoryItemTick, ARestingWidgetGlidesToItsPlaceAtTheFrameRate) {
    InventoryScene scene;
    Item& item = scene.MakeItem(1, 1);
    ASSERT_TRUE(scene.inventory->AddItem(&item));
    InventoryItem* placed = scene.Placed(item);
    placed->finalPosition = {140.0f, -70.0f};
    placed->m_rect->pivot = {0.5f, 0.5f};
    // A frame covers the fraction t = 10 × its length of the way that is left. Half the way from
    // (0, 0) to (140, -70) is (70, -35), and the pivot goes from (0.5, 0.5) half-way to the
    // top-left corner (0, 1), which gives (0.25, 0.75).
    scene.Frame(0.05f);  // t = 0.5
    EXPECT_NEAR(placed->m_rect->anchoredPosition.x, 70.0f, 1e-3f);
    EXPECT_NEAR(placed->m_rect->anchoredPosition.y, -35.0f, 1e-3f);
    EXPECT_NEAR(placed->m_rect->pivot.x, 0.25f, 1e-4f);
    EXPECT_NEAR(placed->m_rect->pivot.y, 0.75f, 1e-4f);
    // Without the clamp t would be 5 and the widget would shoot past its goal, to 70 + 5 × 70 =
    // 420.
    scene.Frame(0.5f);  // t clamps to 1
    EXPECT_NEAR(placed->m_rect->anchoredPosition.x, 140.0f, 1e-3f);
}

TEST(InventoryItemTick, ShiftedAxesCentreTheFootprintOnTheHoveredCell) {
    // Large enough for the biggest footprint below: a 5 × 5 around (5, 5) covers 3 to 7 on both
    // axes.
    InventoryScene scene({.column = 10, .row = 10});
    Item& item = scene.MakeItem(1, 1);
    ASSERT_TRUE(scene.inventory->AddItem(&item));
    InventoryItem* placed = scene.Placed(item);
    // Set by hand in place of a pointer event, as the calculation needs only the hovered cell and
    // the item's size.
    placed->hoveredSlot = scene.inventory->FindSlotByIndex(5, 5);
    // Each axis moves back by (size - 1) / 2 in whole numbers: 1 and 2 give 0, 3 and 4 give 1, and
    // 5 gives 2. From cell 5 that makes 5, 4 and 3. An even size cannot be centred and reaches one
    // cell further right or down. The axes are independent, so a 3 × 1 starts at (4, 5).
    const struct {
        int w, h, x, y;
    } cases[] = {{1, 1, 5, 5}, {2, 2, 5, 5}, {3, 3, 4, 4}, {4, 4, 4, 4},
                 {5, 5, 3, 3}, {3, 1, 4, 5}, {1, 4, 5, 4}};
    for (const auto& c : cases) {
        placed->width = c.w;
        placed->height = c.h;
        EXPECT_EQ(placed->CalculateShiftedAxes(), std::pair(c.x, c.y)) << c.w << "x" << c.h;
    }
}

}  // namespace
