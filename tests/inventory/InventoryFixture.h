#pragma once
// A small inventory scene built in code: a canvas, the inventory with its cell template, optional
// loot panel and equipment panels, a player to drop in front of, the interface sounds and input
// settings, and a pointer driven through the engine's event system.

#include "inventory/BkInventory.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/GridSlot.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "persistence/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"
#include "player/InputManager.h"
#include "player/SoundManager.h"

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
    // Phones draw the UI at a canvas scale factor other than 1; the screen grows with it, so the
    // layout below fits the screen at any factor.
    float scaleFactor = 2.0f;
    std::vector<PanelSpec> panels{};
    // Runs on the inventory before it is created, for any other designer setting.
    std::function<void(BkInventory::BkInventory&)> configure{};
};

class InventoryScene {
  public:
    explicit InventoryScene(const Setup& setup = {}) {
        engine::Object& soundObject = world.CreateObject("Sounds");
        audio = soundObject.AddComponent<engine::AudioSource>();
        sounds = soundObject.AddComponent<SoundManager>();
        sounds->clickSound = engine::AudioClip::Make("click");
        sounds->inventoryOpenSound = engine::AudioClip::Make("open");
        sounds->weaponHide = engine::AudioClip::Make("hide");
        inputManager = world.CreateObject("Input Settings").AddComponent<InputManager>();

        engine::Object& cellTemplate = world.CreateTemplate("Cell");
        auto* cellRect = cellTemplate.AddComponent<engine::RectTransform>();
        cellRect->anchorMin = cellRect->anchorMax = cellRect->pivot = {0.0f, 1.0f};
        auto* cellImage = cellTemplate.AddComponent<engine::Image>();
        cellImage->color = kTemplateColour;
        cellTemplate.AddComponent<BkInventory::GridSlot>();
        engine::Object& label = world.CreateTemplate("Count");
        label.AddComponent<engine::RectTransform>();
        // The counter must not take pointer hits, or it would stand in for its cell or item.
        label.AddComponent<engine::Text>()->raycastTarget = false;
        label.SetParent(&cellTemplate);

        canvasObject = &world.CreateObject("Canvas");
        canvasObject->SetActive(false);
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetEnabled(false);
        canvas->scaleFactor = setup.scaleFactor;
        world.Service<engine::UiScreen>().size = engine::UiScreen::SizeOf(world) * setup.scaleFactor;
        // The window sits below the canvas, so it is given the canvas as a designer would.
        world.CreateObject("Manager", canvasObject).AddComponent<BkInventory::InventoryManager>()->canvas =
            canvas;

        for (std::size_t p = 0; p < setup.panels.size(); ++p) {
            engine::Object& o = world.CreateObject("Panel" + std::to_string(p), canvasObject);
            PlaceTopLeft(o, {700.0f, -100.0f - 250.0f * static_cast<float>(p)});
            auto* panel = o.AddComponent<BkInventory::EquipmentPanel>();
            panel->allowedItemType = setup.panels[p].type;
            panel->width = setup.panels[p].width;
            panel->height = setup.panels[p].height;
            panels.push_back(panel);
        }
        if (setup.lootPanel) {
            engine::Object& o = world.CreateObject("LootPanel", canvasObject);
            lootPanel = &PlaceTopLeft(o, {100.0f, -500.0f});
        }
        player = &world.CreateObject("Player");
        inventoryObject = &world.CreateObject("Inventory", canvasObject);
        PlaceTopLeft(*inventoryObject, {100.0f, -100.0f});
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

    // --- Driving the scene -------------------------------------------------------------------------
    void Frame(float dt = 0.05f) { world.Step(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // Sets the window flag and lets the window open on its next tick (after the window's first
    // tick, which starts it closed).
    // With `loot` the loot grid is shown too, as while a container is searched.
    void OpenWindow(bool loot = false) {
        Frame();
        if (loot) {
            inventory->inventoryManager->mode = BkInventory::InventoryManager::ActiveMode::loot;
        }
        BkInventory::InventoryManager::showInventory = true;
        Frame();
    }

    static engine::Vec2 Centre(const engine::Object& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    engine::Vec2 CellCentre(int x, int y) const {
        return Centre(inventory->FindSlotByIndex(x, y)->GetObject());
    }
    // A point inside the placed item's top-left cell, clear of the cell edges.
    engine::Vec2 ItemPoint(const BkInventory::Item& item) const {
        const auto rect = Placed(item)->m_rect->ScreenRect();
        const float half = static_cast<float>(inventory->cellSize) * 0.5f;
        return {rect.min.x + half, rect.Max().y - half};
    }

    void MoveTo(engine::Vec2 point) {
        input->SetPointerPosition(point);
        Frame();
    }
    void Press(int button = 0) {
        input->SetMouseButton(button, true);
        Frame();
    }
    void Release(int button = 0) {
        input->SetMouseButton(button, false);
        Frame();
    }
    // Press at `from`, move past the drag threshold and on to `to` (twice, so that the preview is
    // drawn), and hold there; Release() ends the drag.
    void DragTo(engine::Vec2 from, engine::Vec2 to) {
        MoveTo(from);
        Press();
        MoveTo(from + engine::Vec2{0.0f, -20.0f});
        MoveTo(to);
        MoveTo(to + engine::Vec2{1.0f, 0.0f});
    }
    // A whole drag and drop, then time for the widget to glide into place.
    void DragAndDrop(engine::Vec2 from, engine::Vec2 to) {
        DragTo(from, to);
        Release();
        Frames(20);
    }
    void DoubleClick(engine::Vec2 at, int button = 0) {
        MoveTo(at);
        Press(button);
        Release(button);
        Press(button);
        Release(button);
    }

    // A scene built in the same test as an earlier one starts from the same class-wide state.
    engine::FreshClassWideState fresh;
    engine::World world{engine::WorldDef::Defaults()};
    engine::Object* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Object* inventoryObject = nullptr;
    engine::Object* player = nullptr;
    engine::RectTransform* lootPanel = nullptr;
    BkInventory::BkInventory* inventory = nullptr;
    std::vector<BkInventory::EquipmentPanel*> panels;
    engine::AudioSource* audio = nullptr;
    SoundManager* sounds = nullptr;
    InputManager* inputManager = nullptr;
    engine::EventSystem* events = &world.Service<engine::EventSystem>();
    engine::Input* input = &world.Service<engine::Input>();

  private:
    // Containers sit apart on screen, laid out from the canvas's top-left corner.
    engine::RectTransform& PlaceTopLeft(engine::Object& object, engine::Vec2 position) {
        auto* rect = object.AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 1.0f};
        rect->anchoredPosition = position;
        rect->SetSize({300.0f, 200.0f});
        return *rect;
    }
};

// Counts a signal's invocations.
struct Counter {
    explicit Counter(engine::Signal& signal) {
        signal.AddListener([this] { ++count; });
    }
    int count = 0;
};

}  // namespace invtest
