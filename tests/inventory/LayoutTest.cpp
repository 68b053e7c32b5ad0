/*
 * Pins down the cells an inventory builds when it is created: their order, numbering, names, sizes
 * and parents for the main grid, the loot grid and the equipment panels. Most tests describe a
 * scene through Setup, whose `configure` hook runs just before the canvas object is activated, and
 * then read the finished slot list. Order matters, since many checks index that list directly:
 * main cells come first, then loot, then panels. Other tests cover the clearing of stray cells
 * before the layout, the editor-style preview, repeated initialization and a missing template.
 */
#include "tests/inventory/InventoryFixture.h"

namespace {

using invtest::InventoryScene;
using invtest::PanelSpec;
using invtest::Setup;

// A flat copy of what the tests compare for one cell. `panel` is true when the slot belongs to an
// equipment panel, and `container` is the object the cell is parented to.
struct CellView {
    std::string name;
    int x, y;
    engine::Vec2 position;
    engine::Vec2 size;
    engine::Vec3 scale;
    bool isLoot;
    bool panel;
    engine::Object* container;
};

// Keeps the order of the slot list, so an index here is an index there. Each slot is dereferenced,
// so this must not be used after the cells were destroyed, as in the preview test.
std::vector<CellView> Cells(const BkInventory::BkInventory& inventory) {
    std::vector<CellView> cells;
    for (const auto& slot : inventory.slots) {
        const auto* rect = slot->GetObject().GetComponent<engine::RectTransform>();
        cells.push_back({slot->GetObject().Name(), slot->x, slot->y, rect->anchoredPosition, rect->Size(),
                         rect->LocalScale(), slot->isLoot, slot->equipmentPanel != nullptr,
                         slot->GetObject().Parent()});
    }
    return cells;
}

TEST(InventoryLayout, DefaultsGiveMainThenLootThenPanelCellsColumnByColumn) {
    InventoryScene scene({.panels = {{"Weapon", 2, 1}}});
    const auto cells = Cells(*scene.inventory);
    // 5 × 4 main cells, 4 × 4 loot cells and one 2 × 1 panel.
    ASSERT_EQ(cells.size(), 20u + 16u + 2u);
    // Main grid: each column top to bottom, then the next column.
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 4; ++r) {
            // Four rows per column, so column 2, row 1 is at index 2 * 4 + 1 = 9.
            const CellView& cell = cells[static_cast<std::size_t>(c * 4 + r)];
            EXPECT_EQ(cell.name, std::to_string(c) + "," + std::to_string(r));
            EXPECT_EQ(cell.x, c);
            EXPECT_EQ(cell.y, r);
            // Positions are in canvas units with y pointing up, so rows go negative. The scene's
            // scale factor of 2 must not show in them.
            EXPECT_EQ(cell.position, engine::Vec2(70.0f * c, -70.0f * r));
            EXPECT_EQ(cell.size, engine::Vec2(70.0f, 70.0f));
            EXPECT_EQ(cell.scale, engine::Vec3(1.0f, 1.0f, 0.0f));
            EXPECT_FALSE(cell.isLoot);
            EXPECT_FALSE(cell.panel);
            EXPECT_EQ(cell.container, scene.inventoryObject);
        }
    }
    // The last main cell, column 4 and row 3: 4 * 70 across and 3 * 70 down.
    EXPECT_EQ(cells[19].position, engine::Vec2(280.0f, -210.0f));
    // Loot grid: numbered from 9000, named by its local place, laid out in the loot panel.
    for (int k = 0; k < 16; ++k) {
        // Skips the 20 main cells. For k = 6 the cell is (9001, 9002) and its name is "1,2".
        const CellView& cell = cells[static_cast<std::size_t>(20 + k)];
        EXPECT_EQ(cell.x, 9000 + k / 4);
        EXPECT_EQ(cell.y, 9000 + k % 4);
        EXPECT_EQ(cell.name, std::to_string(k / 4) + "," + std::to_string(k % 4));
        EXPECT_TRUE(cell.isLoot);
        EXPECT_EQ(cell.container, &scene.lootPanel->GetObject());
    }
    // The panel: numbered and named from (100, 100).
    EXPECT_EQ(cells[36].name, "100,100");
    EXPECT_EQ(cells[37].name, "101,100");
    EXPECT_EQ(cells[37].x, 101);
    EXPECT_TRUE(cells[36].panel);
    EXPECT_EQ(cells[36].container, &scene.panels[0]->GetObject());
    // The panel's main slot is the first cell built for it, at index 36, right after the 20 main
    // and 16 loot cells.
    EXPECT_EQ(scene.panels[0]->mainSlot.Get(), scene.inventory->slots[36].Get());

    for (const auto& slot : scene.inventory->slots) {
        EXPECT_TRUE(slot->free);
        EXPECT_EQ(slot->image->color, invtest::kNormal);
    }
}

// Padding is taken off the size (70 - 5 = 65) and added to both coordinates of the origin, while
// the step between cells stays 70. Cell (1, 1) is therefore at x = 5 + 70 and y = 5 - 70.
TEST(InventoryLayout, PaddingShrinksCellsAndOffsetsTheFirst) {
    InventoryScene scene({.padding = 5});
    const auto cells = Cells(*scene.inventory);
    EXPECT_EQ(cells[0].size, engine::Vec2(65.0f, 65.0f));
    EXPECT_EQ(cells[0].position, engine::Vec2(5.0f, 5.0f));
    EXPECT_EQ(cells[5].position, engine::Vec2(75.0f, -65.0f));  // c = 1, r = 1
}

// The loot settings run the other way from the main grid's: `lootRow` = 6 gives x from 9000 to
// 9005, and `lootColumn` = 2 gives y from 9000 to 9001. The list still runs down each column
// first.
TEST(InventoryLayout, LootRowCountsAcrossAndLootColumnDown) {
    InventoryScene scene({.lootRow = 6, .lootColumn = 2});
    std::vector<std::pair<int, int>> loot;
    for (const auto& slot : scene.inventory->slots) {
        if (slot->isLoot) {
            loot.emplace_back(slot->x, slot->y);
        }
    }
    ASSERT_EQ(loot.size(), 12u);
    EXPECT_EQ(loot.front(), std::pair(9000, 9000));
    EXPECT_EQ(loot[1], std::pair(9000, 9001));
    EXPECT_EQ(loot.back(), std::pair(9005, 9001));
}

// Lookups for loot cells must answer with null rather than fall back to the main grid.
TEST(InventoryLayout, WithoutLootPanelThereIsNoLootRoom) {
    InventoryScene scene({.lootPanel = false});
    EXPECT_EQ(scene.inventory->slots.size(), 20u);
    EXPECT_EQ(scene.inventory->CheckFreeSpaceForAllSlotsLoot(1, 1), nullptr);
    EXPECT_EQ(scene.inventory->FindSlotByIndex(9000, 9000), nullptr);
}

// The panel at index p starts at 100 * (p + 1) on both axes. The middle panel has zero width and
// so gets no cells and no main slot, but it still uses up its hundred: the third panel starts at
// 300, not 200.
TEST(InventoryLayout, PanelsNumberFromHundredsAndEmptyPanelsGetNoCells) {
    InventoryScene scene(
        {.lootPanel = false, .panels = {{"Weapon", 1, 1}, {"Weapon", 0, 3}, {"Weapon", 2, 2}}});
    EXPECT_EQ(scene.panels[0]->mainSlot->x, 100);
    EXPECT_EQ(scene.panels[1]->mainSlot, nullptr);
    EXPECT_EQ(scene.panels[2]->mainSlot->x, 300);
    EXPECT_EQ(scene.panels[2]->mainSlot->y, 300);
    EXPECT_EQ(scene.inventory->slots.size(), 20u + 1u + 4u);
    EXPECT_EQ(scene.inventory->FindSlotByIndex(301, 301)->GetObject().Name(), "301,301");
    EXPECT_EQ(scene.inventory->FindSlotByIndex(200, 200), nullptr);
}

// The fixture switches the canvas off beforehand, so an enabled canvas is the inventory's doing.
// The sibling added in the hook comes after the inventory, which must still end up as the last
// child, the one drawn on top.
TEST(InventoryLayout, CreationEnablesTheCanvasFindsTheManagerAndDrawsOnTop) {
    InventoryScene scene({.configure = [](BkInventory::BkInventory& inventory) {
        inventory.GetWorld().CreateObject("Later sibling", inventory.GetObject().Parent());
    }});
    EXPECT_TRUE(scene.canvas->IsEnabled());
    EXPECT_NE(scene.inventory->inventoryManager, nullptr);
    const auto& siblings = scene.canvasObject->Children();
    EXPECT_EQ(siblings.back(), scene.inventoryObject);
}

TEST(InventoryLayout, FreshSceneClearsEveryStrayCellButSparesTheUtilityObject) {
    engine::World* world = nullptr;
    // These references turn null when their object is destroyed, which lets the checks after
    // creation tell cleared cells from kept ones.
    std::vector<engine::Ref<engine::Object>> strays;
    engine::Ref<engine::Object> hidden;
    InventoryScene scene({.configure = [&](BkInventory::BkInventory& inventory) {
        world = &inventory.GetWorld();
        engine::Object& self = inventory.GetObject();
        auto stray = [&](const char* name, engine::Object* parent) -> engine::Object& {
            engine::Object& o = world->CreateObject(name, parent);
            o.AddComponent<BkInventory::GridSlot>();
            return o;
        };
        // Elsewhere in the scene, under the inventory itself, and under a sibling made after it.
        strays.emplace_back(&stray("Stray", nullptr));
        strays.emplace_back(&stray("Own stray", &self));
        engine::Object& later = world->CreateObject("Later sibling", self.Parent());
        strays.emplace_back(&stray("Sibling's stray", &later));
        stray("Utility object (Don't delete!)", &later);
        // Switched off, it is not in the scene's active part and stays.
        engine::Object& off = world->CreateObject("Hidden", self.Parent());
        off.SetActive(false);
        // The stray itself is active; it is its switched-off parent that keeps it out of the
        // clearing.
        hidden = &stray("Hidden stray", &off);
    }});
    for (const auto& stray : strays) {
        EXPECT_EQ(stray, nullptr);
    }
    EXPECT_NE(world->FindByName("Utility object (Don't delete!)"), nullptr);
    EXPECT_NE(hidden, nullptr);
    // 20 main and 16 loot cells: the two spared grid slots stay in the scene but are not taken
    // into the list.
    EXPECT_EQ(scene.inventory->slots.size(), 36u);
    for (const auto& slot : scene.inventory->slots) {
        EXPECT_NE(slot, nullptr) << "its own cells are laid out after the clearing";
    }
}

// A registered rig turns the clearing off; otherwise creating the second inventory would destroy
// the first one's cells.
TEST(InventoryLayout, RegisteredRigKeepsTheCellsAlreadyInTheScene) {
    InventoryScene first({.lootPanel = false});
    engine::Object& rig = first.world.CreateObject("Rig");
    BkInventory::SaveData::instance = &rig;
    // A second inventory in the same scene, created while a rig is registered.
    engine::Object& other = first.world.CreateObject("Other", first.canvasObject);
    // Kept inactive while the component is added, so that the cell template is set before
    // activation triggers creation.
    other.SetActive(false);
    auto* second = other.AddComponent<BkInventory::BkInventory>();
    second->cell = first.inventory->cell;
    other.SetActive(true);
    EXPECT_EQ(second->slots.size(), 20u);
    for (const auto& slot : first.inventory->slots) {
        EXPECT_NE(slot, nullptr);
    }
    // The pointer is class-wide and would otherwise outlive the rig, which goes with this scene.
    BkInventory::SaveData::instance = nullptr;
}

TEST(InventoryLayout, PreviewDrawsUnregisteredCellsAndClearRemovesThem) {
    InventoryScene scene({.lootPanel = false});
    scene.inventory->DrawPreview();
    // The registered cells went with the clear; the preview's are not in the list.
    auto cells = scene.world.FindAll<BkInventory::GridSlot>();
    // Exactly 20 cells exist in the world although the list also has 20 entries, all null by now:
    // the clear destroys cells without shrinking the list.
    EXPECT_EQ(cells.size(), 20u);
    for (const auto& slot : scene.inventory->slots) {
        EXPECT_EQ(slot, nullptr);
    }
    // Column 1, row 3, at index 1 * 4 + 3.
    EXPECT_EQ(cells[7]->GetObject().Name(), "1,3");
    scene.inventory->ClearPreview();
    EXPECT_TRUE(scene.world.FindAll<BkInventory::GridSlot>().empty());
}

// Creation has already initialized the inventory, so a second pass that was not ignored would show
// up as more than 20 slots.
TEST(InventoryLayout, InitializeRunsOnce) {
    InventoryScene scene({.lootPanel = false});
    scene.inventory->Initialize();
    EXPECT_EQ(scene.inventory->slots.size(), 20u);
}

TEST(InventoryLayout, MissingCellTemplateLogsAndBuildsNothingButStillDrawsOnTop) {
    // The capture has to exist before the scene, because the message is logged while the scene is
    // being constructed.
    engine::LogCapture log;
    InventoryScene scene({.configure = [](BkInventory::BkInventory& inventory) {
        inventory.cell = nullptr;
        inventory.GetWorld().CreateObject("Later sibling", inventory.GetObject().Parent());
    }});
    EXPECT_TRUE(scene.inventory->slots.empty());
    EXPECT_EQ(scene.canvasObject->Children().back(), scene.inventoryObject);
    EXPECT_TRUE(log.Contains("Inventory cell template is missing or carries no grid slot"));
    // With no slots there is no place to put the item, so adding reports failure.
    EXPECT_FALSE(scene.inventory->AddItem(&scene.MakeItem(1, 1)));
}

}  // namespace
