/*
 * Fills a container with one button per building, cloned from a template, and turns a click into
 * the start of a placement. A click reaches Press, which records the index and raises the event,
 * then StartBuilding, which looks up the cost in the inventory and hands a new preview and the
 * items to remove to the placement component. Buttons know their building only by its index, so
 * MakeButtons has to run again when the list changes.
 */
#include "platform/kits/shooter/BuildingMenu.h"

#include "inventory/BkFPSInventoryExtended.h"
#include "inventory/BkInventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/ObjectPlacement.h"

#include <string>

namespace shooter {

void BuildingMenu::OnStart() {
    if (inventory == nullptr) {
        inventory = GetWorld().FindFirst<BkInventory::BkInventory>();
    }
    if (objectPlacement == nullptr) {
        objectPlacement = GetWorld().FindFirst<BraskFPS::ObjectPlacement>();
    }
    MakeButtons();
}

void BuildingMenu::MakeButtons() {
    engine::World& world = GetWorld();
    // Clearing the previous buttons first lets this be called repeatedly without doubling them. A
    // button that is already gone yields null and is skipped.
    for (const auto& old : buttons) {
        if (engine::Button* button = old.Get()) {
            world.Destroy(button->GetObject());
        }
    }
    buttons.clear();
    const engine::Object* model = buttonTemplate.Get();
    if (model == nullptr) {
        if (!buildings.empty()) {
            engine::Log::Write("Building menu on " + GetObject().Name() + " has no button template");
        }
        return;
    }
    engine::Object* container = buttonContainer != nullptr ? buttonContainer.Get() : &GetObject();
    // The listeners capture this reference and check it on each click, rather than holding a bare
    // pointer to the menu.
    const engine::Ref<BuildingMenu> self(this);
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const BraskFPS::BuildingAsset* building = buildings[i].get();
        // An empty slot still gets a button, without a name, so that button and building indices
        // stay equal. Pressing it raises the event but starts nothing.
        const std::string name = building != nullptr ? building->BuildingName : std::string();
        engine::Object& copy = world.Instantiate(*model, container);
        copy.SetName(name);
        if (auto* label = copy.GetComponentInChildren<engine::Text>(true)) {
            label->text = name;
        }
        if (auto* image = copy.GetComponent<engine::Image>(); image != nullptr && building != nullptr) {
            image->sprite = building->BuildingIcon;
        }
        auto* button = copy.GetComponent<engine::Button>();
        if (button == nullptr) {
            engine::Log::Write("Building menu on " + GetObject().Name() +
                               ": the button template has no Button");
            // This copy is not in the list yet, so a later rebuild would not find it to destroy
            // it. The loop ends here because further copies come from the same template.
            world.Destroy(copy);
            return;
        }
        // Drops whatever listeners the copy has from the template, so that a click does just what
        // is added next.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, index = static_cast<int>(i)] {
            if (BuildingMenu* menu = self.Get()) {
                menu->Press(index);
            }
        });
        buttons.emplace_back(button);
    }
}

void BuildingMenu::Press(int index) {
    // An index can be out of range if the list has shrunk since the buttons were made.
    if (index < 0 || index >= static_cast<int>(buildings.size())) {
        return;
    }
    // Set before the event so that its listeners can read which building was pressed. The event is
    // raised even if the building then cannot start.
    pressedBuilding = index;
    onBuildingPressed.Invoke();
    if (const BraskFPS::BuildingAsset* building = buildings[static_cast<std::size_t>(index)].get()) {
        StartBuilding(*building);
    }
}

void BuildingMenu::StartBuilding(const BraskFPS::BuildingAsset& building) {
    const BkInventory::BkInventory* bag = inventory.Get();
    BraskFPS::ObjectPlacement* placement = objectPlacement.Get();
    const engine::Object* model = building.BuildingObject.Get();
    if (bag == nullptr || placement == nullptr || model == nullptr) {
        engine::Log::Write("Building " + building.BuildingName + " cannot start: " +
                           (model == nullptr ? "it has no building object" : "no inventory or placement"));
        return;
    }
    // One preview at a time: a second one would be left standing in the world, never paid for.
    if (placement->objectToPlace != nullptr) {
        engine::Log::Write("Building " + building.BuildingName + " waits: another building is being placed");
        return;
    }
    // The cost is settled before anything is created, so an unsuccessful search leaves no preview
    // behind and the placement untouched.
    auto cost = BkInventory::BkFPSInventoryExtended::SearchItemsForBuilding(*bag, building.buildingCostItems,
                                                                            building.builingCostItemsAmont);
    if (!cost) {
        return;
    }
    placement->itemsToRemove = std::move(*cost);
    // From here until this pointer is null again, the check above turns further presses away.
    placement->objectToPlace = &GetWorld().Instantiate(*model);
    // Reached only when a placement has begun; the early returns leave the flag as it was.
    BkInventory::InventoryManager::showInventory = false;
}

}  // namespace shooter
