/*
 * Checks the lookups that find items and soldiers: by title or catalogue name in the two
 * databases, and by item id among the items placed in an inventory. The candidates are templates
 * carrying the component that a lookup reads, mixed with null entries and templates lacking it,
 * which have to be passed over. Text is compared exactly, so another case is a miss, and where
 * several entries match, the earlier ones are taken. A failed search gives null or an empty
 * optional.
 */
#include "inventory/AssetsDatabase.h"
#include "inventory/BkFPSInventoryExtended.h"
#include "inventory/ItemDatabase.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "tests/inventory/InventoryFixture.h"

#include <optional>

namespace {

using invtest::InventoryScene;

engine::Object& ItemTemplate(engine::World& world, int id, const std::string& title) {
    engine::Object& t = world.CreateTemplate(title);
    auto* item = t.AddComponent<BkInventory::Item>();
    item->id = id;
    item->title = title;
    return t;
}

TEST(AssetsDatabase, FindItemTakesTheFirstExactTitleAndLogsMisses) {
    engine::World world;
    engine::Object& bare = world.CreateTemplate("Bare");
    engine::Object& first = ItemTemplate(world, 1, "Rifle");
    engine::Object& second = ItemTemplate(world, 2, "Rifle");
    engine::Object& holder = world.CreateObject("Catalogue");
    auto* catalogue = holder.AddComponent<BkInventory::AssetsDatabase>();
    // The match stands behind a template without an item and a null entry, so the search has to
    // get past both. The second Rifle has the same title and must lose to the first.
    catalogue->items = {&bare, nullptr, &first, &second};

    engine::LogCapture log;
    EXPECT_EQ(catalogue->FindItem("Rifle"), first.GetComponent<BkInventory::Item>());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(catalogue->FindItem("rifle"), nullptr);
    EXPECT_EQ(catalogue->FindItem(""), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Find item with arg: rifle Item not found in database",
                                                     "Find item with arg:  Item not found in database"}));
}

TEST(AssetsDatabase, FindNpcByCatalogueNameAndTheZombie) {
    engine::World world;
    // The explicit return type is needed: without it the lambda would return an Object by value
    // instead of a reference to the template.
    auto soldier = [&](const std::string& name) -> engine::Object& {
        engine::Object& t = world.CreateTemplate(name + " template");
        t.AddComponent<shooter::SoldierNPC>()->NPCNameInDatabase = name;
        return t;
    };
    engine::Object& plain = world.CreateTemplate("No soldier");
    engine::Object& a = soldier("Rifleman");
    engine::Object& b = soldier("Rifleman");
    engine::Object& c = soldier("Officer");
    engine::Object& zombie = world.CreateTemplate("Zombie");
    auto* catalogue = world.CreateObject("Catalogue").AddComponent<BkInventory::AssetsDatabase>();
    catalogue->NPCs = {&plain, &a, &b, &c};
    engine::LogCapture log;
    EXPECT_EQ(catalogue->FindNPC("Rifleman"), &a);
    EXPECT_EQ(catalogue->FindNPC("Officer"), &c);
    EXPECT_EQ(catalogue->FindNPC("officer"), nullptr);
    // Unlike AssetsDatabase::FindItem, this lookup stays silent when it finds nothing.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(catalogue->ReturnZombie(), nullptr);
    catalogue->zombie = &zombie;
    EXPECT_EQ(catalogue->ReturnZombie(), &zombie);
}

TEST(ItemDatabase, ScanReplacesTheListAndFindMatchesExactly) {
    engine::World world;
    auto* water = ItemTemplate(world, 7, "Water Bottle").GetComponent<BkInventory::Item>();
    auto* wood = ItemTemplate(world, 9, "Wood").GetComponent<BkInventory::Item>();
    BkInventory::ItemDatabase database;
    // An entry from before the scan. It has to be replaced and not added to, so the size
    // afterwards is 3 and not 4; the null entry is kept and counted.
    database.items = {wood};
    database.ScanProjectItems({water, nullptr, wood});
    EXPECT_EQ(database.items.size(), 3u);
    EXPECT_EQ(database.FindItem("Wood"), wood);
    EXPECT_EQ(database.FindItem("wood"), nullptr);
    // Source and destination are the same list here, so the scan must not empty it before the
    // entries have been taken over.
    database.ScanProjectItems(database.items);
    EXPECT_EQ(database.items.size(), 3u) << "scanning its own list keeps it";
    database.ScanProjectItems({});
    EXPECT_EQ(database.FindItem("Wood"), nullptr);
}

TEST(SearchItemWithCount, CountsPlacedItemsNotUnits) {
    // Each case: the ids placed in order, the count asked for, and the indices expected (none: -1).
    const struct {
        std::vector<int> placed;
        int count;
        // Tells an unmet count (no value) from a search that is met with nothing found (an empty
        // list).
        std::optional<std::vector<int>> expected;
    } cases[] = {
        {{9, 9, 9}, 2, std::vector<int>{0, 1}},
        {{1, 9, 2, 9, 9}, 2, std::vector<int>{1, 3}},
        {{9}, 2, std::nullopt},  // one stack of 50 is one placed item
        {{1, 9}, 0, std::vector<int>{}},
        {{9, 1}, 0, std::nullopt},
        {{}, 0, std::nullopt},
        {{9, 9}, -1, std::nullopt},
    };
    for (const auto& c : cases) {
        InventoryScene scene;
        engine::Object& wood = ItemTemplate(scene.world, 9, "Wood");
        std::vector<BkInventory::InventoryItem*> placed;
        for (int id : c.placed) {
            BkInventory::Item& item = scene.MakeStack(id, 50, 100);
            ASSERT_TRUE(scene.inventory->AddItem(&item));
            // Kept in placement order, so that the indices in a row can be turned into the placed
            // items themselves.
            placed.push_back(scene.Placed(item));
        }
        const auto result =
            BkInventory::BkFPSInventoryExtended::SearchItemWithCount(*scene.inventory, wood, c.count);
        // Ends the test when only one side has a value, so the code below reads the expected list
        // only when there is one.
        ASSERT_EQ(result.has_value(), c.expected.has_value()) << c.count;
        if (result) {
            std::vector<BkInventory::InventoryItem*> expected;
            for (int index : *c.expected) {
                expected.push_back(placed[static_cast<std::size_t>(index)]);
            }
            std::vector<BkInventory::InventoryItem*> got;
            for (const auto& r : *result) {
                got.push_back(r.Get());
            }
            EXPECT_EQ(got, expected);
        }
    }
}

TEST(SearchItemWithCount, ATemplateWithoutAnItemFindsNothing) {
    InventoryScene scene;
    // With something in the inventory, the empty result can only be due to the template.
    ASSERT_TRUE(scene.inventory->AddItem(&scene.MakeStack(9, 5)));
    engine::Object& bare = scene.world.CreateTemplate("Bare");
    engine::LogCapture log;
    EXPECT_FALSE(
        BkInventory::BkFPSInventoryExtended::SearchItemWithCount(*scene.inventory, bare, 1).has_value());
    EXPECT_TRUE(log.Contains("Search items: Bare carries no item"));
}

}  // namespace
