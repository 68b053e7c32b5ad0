/*
 * Checks the stock item templates and the inventory rig that receives copies of them. The first
 * two tests look at the templates alone: unique ids and titles, sizes, stack limits, and lookup by
 * title through a catalogue component. The last test spawns items from the same templates and adds
 * them to a rig, following them into an equipment panel or the backpack. Each test builds its own
 * world, which owns the objects behind the raw pointers used here.
 */
#include "content/InventoryRig.h"
#include "content/ItemTemplates.h"
#include "inventory/AssetsDatabase.h"
#include "inventory/BkInventory.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/InventoryItem.h"
#include "inventory/Item.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "player/SoundManager.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using BkInventory::Item;

TEST(ItemTemplates, EveryTemplateIsSaneAndFitsTheBackpack) {
    engine::World world;
    const auto templates = content::ItemTemplates::Create(world);
    std::set<int> ids;
    std::set<std::string> titles;
    std::multiset<std::string> types;
    for (const engine::Object* t : templates) {
        const Item* item = t->GetComponent<Item>();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(t->IsTemplate());
        // The second member of insert's result is false when the value was already in the set, so
        // a repeated id fails here and prints the title.
        EXPECT_TRUE(ids.insert(item->id).second) << item->title;
        EXPECT_TRUE(titles.insert(item->title).second);
        types.insert(item->type);
        EXPECT_GE(item->width, 1);
        EXPECT_GE(item->height, 1);
        EXPECT_LE(item->width, 5) << item->title;
        EXPECT_LE(item->height, 4) << item->title;
        EXPECT_GE(item->stackSize, 1);
        EXPECT_LE(item->stackSize, item->maxStackSize) << item->title;
        // Flag and limit have to agree: a limit of 1 means not stackable, 2 or more means
        // stackable.
        EXPECT_EQ(item->stackable, item->maxStackSize > 1) << item->title;
        EXPECT_FALSE(item->icon.IsNone());
    }
    EXPECT_EQ(types.count("Weapon"), 2u);
    EXPECT_EQ(types.count("Ammo"), 2u);
    EXPECT_TRUE(titles.contains("Grenade"));
    EXPECT_TRUE(titles.contains("Wood"));
}

TEST(ItemTemplates, TheCatalogueFindsEachByTitle) {
    engine::World world;
    const auto templates = content::ItemTemplates::Create(world);
    auto* catalogue = world.CreateObject("Catalogue").AddComponent<BkInventory::AssetsDatabase>();
    for (engine::Object* t : templates) {
        catalogue->items.emplace_back(t);
    }
    for (engine::Object* t : templates) {
        EXPECT_EQ(catalogue->FindItem(t->GetComponent<Item>()->title), t->GetComponent<Item>());
    }
    // An unknown title gives null, not an empty object.
    EXPECT_EQ(content::ItemTemplates::Spawn(world, templates, "Crowbar"), nullptr);
}

TEST(InventoryRig, WeaponsGoToTheirHolstersAndTheRestToTheBackpack) {
    engine::World world{engine::WorldDef::Defaults()};
    const auto templates = content::ItemTemplates::Create(world);
    const content::InventoryRig rig = content::InventoryRig::Build(world);
    ASSERT_EQ(rig.inventory->slots.size(), 20u + 16u + 8u + 4u);
    // The title must belong to a template, because the spawned object is dereferenced at once.
    auto pick = [&](const char* title) {
        engine::Object* object = content::ItemTemplates::Spawn(world, templates, title);
        EXPECT_TRUE(rig.inventory->AddItem(object->GetComponent<Item>())) << title;
        return object->GetComponent<Item>();
    };
    Item* rifle = pick("Rifle");
    Item* pistol = pick("Pistol");
    // Ammo is picked last, so the newest entry in inventoryItems is the ammo.
    Item* ammo = pick("Rifle Ammo");
    EXPECT_EQ(rig.panels[0]->equipedItem.Get(), rifle);
    EXPECT_EQ(rig.panels[1]->equipedItem.Get(), pistol);
    const auto* placedAmmo = rig.inventory->inventoryItems.back().Get();
    EXPECT_EQ(placedAmmo->item.Get(), ammo);
    EXPECT_EQ(std::pair(placedAmmo->x, placedAmmo->y), std::pair(0, 0));
    EXPECT_NE(placedAmmo->soundManager, nullptr);
    EXPECT_NE(placedAmmo->stackText, nullptr);
}

}  // namespace
