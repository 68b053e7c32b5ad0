#pragma once
// A small inventory scene built in code: a canvas, the inventory with its cell template, optional
// loot panel and equipment panels, and a player to drop in front of.

#include "inventory/BkInventory.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/GridSlot.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "persistence/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace invtest {

inline const engine::Rgba kNormal{1.0f, 1.0f, 1.0f, 0.5f};
inline const engine::Rgba kHovered{0.0f, 1.0f, 0.0f, 1.0f};
inline const engine::Rgba kBlocked{1.0f, 0.0f, 0.0f, 1.0f};
inline const engine::Rgba kTemplateColour{0.2f, 0.2f, 0.2f, 1.0f};

struct PanelSpec {
    std::string type;
    int width = 1;
    int height = 1;
};

struct Setup {
    int column = 5;
    int row = 4;
    bool lootPanel = true;
    int lootRow = 4;
    int lootColumn = 4;
    int cellSize = 70;
    int padding = 0;
    std::vector<PanelSpec> panels{};
    // Runs on the inventory before it is created, for any other designer setting.
    std::function<void(BkInventory::BkInventory&)> configure{};
};

class InventoryScene {
  public:
    explicit InventoryScene(const Setup& setup = {}) {
        BkInventory::SaveData::instance = nullptr;
        BkInventory::InventoryManager::showInventory = false;

        engine::Object& cellTemplate = world.CreateTemplate("Cell");
        auto* cellRect = cellTemplate.AddComponent<engine::RectTransform>();
        cellRect->anchorMin = cellRect->anchorMax = cellRect->pivot = {0.0f, 1.0f};
        auto* cellImage = cellTemplate.AddComponent<engine::Image>();
        cellImage->color = kTemplateColour;
        cellTemplate.AddComponent<BkInventory::GridSlot>();
        engine::Object& label = world.CreateTemplate("Count");
        label.AddComponent<engine::RectTransform>();
        label.AddComponent<engine::Text>();
        label.SetParent(&cellTemplate);

        canvasObject = &world.CreateObject("Canvas");
        canvasObject->SetActive(false);
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetEnabled(false);
        world.CreateObject("Manager", canvasObject).AddComponent<BkInventory::InventoryManager>();

        for (std::size_t p = 0; p < setup.panels.size(); ++p) {
            engine::Object& o = world.CreateObject("Panel" + std::to_string(p), canvasObject);
            o.AddComponent<engine::RectTransform>();
            auto* panel = o.AddComponent<BkInventory::EquipmentPanel>();
            panel->allowedItemType = setup.panels[p].type;
            panel->width = setup.panels[p].width;
            panel->height = setup.panels[p].height;
            panels.push_back(panel);
        }
        if (setup.lootPanel) {
            engine::Object& o = world.CreateObject("LootPanel", canvasObject);
            lootPanel = o.AddComponent<engine::RectTransform>();
        }
        player = &world.CreateObject("Player");
        inventoryObject = &world.CreateObject("Inventory", canvasObject);
        inventoryObject->AddComponent<engine::RectTransform>();
        inventory = inventoryObject->AddComponent<BkInventory::BkInventory>();
        inventory->cell = cellImage;
        inventory->column = setup.column;
        inventory->row = setup.row;
        inventory->lootRow = setup.lootRow;
        inventory->lootColumn = setup.lootColumn;
        inventory->cellSize = setup.cellSize;
        inventory->padding = setup.padding;
        inventory->lootPanel = lootPanel;
        inventory->player = player;
        inventory->normalCellColor = kNormal;
        inventory->hoveredCellColor = kHovered;
        inventory->blockedCellColor = kBlocked;
        for (auto* panel : panels) {
            inventory->equipmentPanels.emplace_back(panel);
        }
        if (setup.configure) {
            setup.configure(*inventory);
        }
        canvasObject->SetActive(true);
    }

    // A live item lying in the world.
    BkInventory::Item& MakeItem(int width, int height, int id = 1, std::string type = "Misc",
                                int stackSize = 1, bool stackable = false, int maxStackSize = 100,
                                std::string title = "") {
        engine::Object& o = world.CreateObject(title.empty() ? "Item" + std::to_string(id) : title);
        auto* item = o.AddComponent<BkInventory::Item>();
        item->id = id;
        item->title = title.empty() ? "Item" + std::to_string(id) : title;
        item->type = std::move(type);
        item->width = width;
        item->height = height;
        item->stackSize = stackSize;
        item->stackable = stackable;
        item->maxStackSize = maxStackSize;
        item->icon = engine::Sprite{"icon" + std::to_string(id), {64.0f, 64.0f}};
        return *item;
    }

    BkInventory::Item& MakeStack(int id, int stackSize, int maxStackSize = 100, std::string type = "Misc") {
        return MakeItem(1, 1, id, std::move(type), stackSize, true, maxStackSize);
    }

    // The placed item standing for `item`, or none.
    BkInventory::InventoryItem* Placed(const BkInventory::Item& item) const {
        for (const auto& entry : inventory->inventoryItems) {
            if (entry != nullptr && entry->item == &item) {
                return entry.Get();
            }
        }
        return nullptr;
    }

    std::pair<int, int> PlacedAt(const BkInventory::Item& item) const {
        const auto* placed = Placed(item);
        return placed ? std::pair{placed->x, placed->y} : std::pair{-1, -1};
    }

    bool Free(int x, int y) const { return inventory->FindSlotByIndex(x, y)->free; }

    engine::World world;
    engine::Object* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Object* inventoryObject = nullptr;
    engine::Object* player = nullptr;
    engine::RectTransform* lootPanel = nullptr;
    BkInventory::BkInventory* inventory = nullptr;
    std::vector<BkInventory::EquipmentPanel*> panels;
};

// Counts a signal's invocations.
struct Counter {
    explicit Counter(engine::Signal& signal) {
        signal.AddListener([this] { ++count; });
    }
    int count = 0;
};

}  // namespace invtest
