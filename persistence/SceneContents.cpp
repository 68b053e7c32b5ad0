/*
 * Turns the items of a scene into records of parallel lists and lays such records back over it.
 * Gathering only reads the world, while the other methods destroy objects or copy catalogue
 * templates found by item title. Placing and filling add to what is already there, so replacing
 * the loose items takes a RemoveLooseItems before PlaceLooseItems.
 */
#include "persistence/SceneContents.h"

#include "inventory/AssetsDatabase.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "persistence/BarList.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace BkInventory {

LevelData SceneContents::GatherLooseItems(const engine::World& world) {
    LevelData data;
    for (const Item* item : world.FindAll<Item>()) {
        if (!item->IsActiveAndEnabled()) {
            continue;
        }
        const engine::Object& object = item->GetObject();
        // The four lists grow together, so one index means the same item in each of them;
        // PlaceLooseItems relies on that.
        data.itemPos.push_back(object.Position());
        data.itemRot.push_back(object.Rotation());
        data.itemName.push_back(item->title);
        data.itemStackSize.push_back(item->stackSize);
    }
    return data;
}

LootBoxData SceneContents::GatherLoot(const engine::World& world) {
    LootBoxData data;
    std::vector<std::string> names;
    for (const LootBox* box : world.FindAll<LootBox>()) {
        names.push_back(box->GetObject().Name());
        std::vector<std::string> titles;
        std::vector<std::int32_t> stackSizes;
        for (const auto& entry : box->lootBoxItems) {
            // An entry that gives no item adds to neither list, so titles and sizes stay paired:
            // three entries with the second one null leave two titles and two sizes.
            if (const Item* item = entry.Get()) {
                titles.push_back(item->title);
                stackSizes.push_back(item->stackSize);
            }
        }
        // Pushed for an empty box too, so that position i here still belongs to the i-th name in
        // lootBoxSceneNames.
        data.itemNames.push_back(BarList::Write(titles));
        data.stackSize.push_back(BarList::Write(stackSizes));
    }
    data.lootBoxSceneNames = BarList::Write(names);
    return data;
}

void SceneContents::RemoveLooseItems(engine::World& world) {
    for (Item* item : world.FindAll<Item>()) {
        world.Destroy(item->GetObject());
    }
}

void SceneContents::PlaceLooseItems(engine::World& world, const AssetsDatabase& catalogue,
                                    const LevelData& items) {
    // The reader has made the four lists equally long.
    for (std::size_t j = 0; j < items.itemName.size(); ++j) {
        if (items.itemName[j].empty()) {
            continue;
        }
        const Item* model = catalogue.FindItem(items.itemName[j]);
        if (model == nullptr) {
            continue;
        }
        engine::Object& copy = world.Instantiate(model->GetObject(), items.itemPos[j], items.itemRot[j]);
        if (Item* item = copy.GetComponent<Item>()) {
            item->stackSize = items.itemStackSize[j];
        }
    }
}

void SceneContents::FillLootBox(engine::World& world, const AssetsDatabase& catalogue, LootBox& box,
                                const std::vector<std::string>& titles,
                                const std::vector<std::int32_t>& stackSizes, bool negativeKeepsTemplate) {
    for (std::size_t t = 0; t < titles.size() && t < stackSizes.size(); ++t) {
        const Item* model = catalogue.FindItem(titles[t]);
        if (model == nullptr) {
            continue;
        }
        engine::Object& copy = world.Instantiate(model->GetObject());
        // GatherLooseItems skips inactive items; an active copy would be gathered as a loose item
        // as well as with its box.
        copy.SetActive(false);
        Item* item = copy.GetComponent<Item>();
        // With the flag set, -1 leaves the template's size but 0 is still stored; without it, -1
        // is stored as it stands.
        if (!negativeKeepsTemplate || stackSizes[t] >= 0) {
            item->stackSize = stackSizes[t];
        }
        box.lootBoxItems.emplace_back(item);
    }
}

}  // namespace BkInventory
