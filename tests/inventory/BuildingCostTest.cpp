// A building's cost against the inventory: each part wants that many placed items of its kind
// (stacks count once), all parts must be met, and the items that pay come back in order.

#include "inventory/BkFPSInventoryExtended.h"
#include "tests/inventory/InventoryFixture.h"

namespace {

using BkInventory::BkFPSInventoryExtended;
using invtest::InventoryScene;

struct CostScene : InventoryScene {
    CostScene() : InventoryScene(Roomy()) {}
    static invtest::Setup Roomy() {
        invtest::Setup setup;
        setup.column = 8;
        return setup;
    }
    engine::Object& Template(int id) {
        engine::Object& o = world.CreateTemplate("Cost " + std::to_string(id));
        o.AddComponent<BkInventory::Item>()->id = id;
        return o;
    }
    // Placed items of the given ids, in this order.
    std::vector<BkInventory::InventoryItem*> Place(const std::vector<int>& ids) {
        std::vector<BkInventory::InventoryItem*> placed;
        for (int id : ids) {
            BkInventory::Item& item = MakeStack(id, 20);
            EXPECT_TRUE(inventory->AddItem(&item));
            placed.push_back(Placed(item));
        }
        return placed;
    }
    static std::vector<BkInventory::InventoryItem*> Raw(
        const std::vector<engine::Ref<BkInventory::InventoryItem>>& list) {
        std::vector<BkInventory::InventoryItem*> raw;
        for (const auto& entry : list) {
            raw.push_back(entry.Get());
        }
        return raw;
    }
};

TEST(BuildingCost, EveryPartMustBeMetByThatManyPlacedItems) {
    const struct {
        std::vector<int> placed;
        std::vector<int> costIds;
        std::vector<int> amounts;
        std::vector<int> paidBy;  // positions in `placed`; empty: not met
    } cases[] = {
        {{9, 9, 9}, {9}, {3}, {0, 1, 2}},          {{9}, {9}, {3}, {}},  // one stack of 20 counts once
        {{9, 4, 9, 9, 9}, {9}, {3}, {0, 2, 3}},                          // the first ones in placement order
        {{9, 4, 9, 4}, {9, 4}, {2, 1}, {0, 2, 1}},                       // parts in the cost's order
        {{9, 9, 4}, {9, 4}, {2, 2}, {}},                                 // one part short
        {{9, 9}, {9, 9}, {2, 2}, {0, 1, 0, 1}},                          // each part searches afresh
    };
    for (const auto& c : cases) {
        CostScene scene;
        const auto placed = scene.Place(c.placed);
        std::vector<engine::Ref<engine::Object>> templates;
        for (int id : c.costIds) {
            templates.emplace_back(&scene.Template(id));
        }
        const auto paid =
            BkFPSInventoryExtended::SearchItemsForBuilding(*scene.inventory, templates, c.amounts);
        if (c.paidBy.empty()) {
            EXPECT_FALSE(paid.has_value());
            continue;
        }
        ASSERT_TRUE(paid.has_value());
        std::vector<BkInventory::InventoryItem*> expected;
        for (int i : c.paidBy) {
            expected.push_back(placed[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(CostScene::Raw(*paid), expected);
        EXPECT_EQ(scene.inventory->inventoryItems.size(), c.placed.size()) << "searching consumes nothing";
    }
}

TEST(BuildingCost, MismatchedOrMissingCostDataIsLoggedAndNotMet) {
    CostScene scene;
    scene.Place({9, 9, 9});
    engine::Object& wood = scene.Template(9);
    engine::LogCapture log;
    EXPECT_FALSE(BkFPSInventoryExtended::SearchItemsForBuilding(*scene.inventory, {&wood}, {1, 1}));
    EXPECT_TRUE(log.Contains("Search items for building: 1 cost items but 2 amounts"));
    EXPECT_FALSE(BkFPSInventoryExtended::SearchItemsForBuilding(*scene.inventory, {&wood, nullptr}, {1, 1}));
    EXPECT_TRUE(log.Contains("Search items for building: cost item 1 is missing"));
    EXPECT_EQ(BkFPSInventoryExtended::SearchItemsForBuilding(*scene.inventory, {}, {})->size(), 0u)
        << "a building that costs nothing";
}

}  // namespace
