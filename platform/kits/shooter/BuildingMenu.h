#pragma once
// The shooter kit's building menu: one button per building, labelled with its name and showing its
// icon, made from a button template when the menu first runs. A tap on a building's button tests
// its cost against the inventory; when the inventory can pay it, the building's preview goes to the
// building placement with the placed items that will pay, and the inventory window closes.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "player/BuildingAsset.h"

#include <vector>

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace BkInventory {
class BkInventory;
}

namespace BraskFPS {
class ObjectPlacement;
}

namespace shooter {

class BuildingMenu : public engine::Component {
  public:
    // In button order; MakeButtons shows a changed list.
    std::vector<BraskFPS::BuildingAssetPtr> buildings;
    // A template with a Button (and an Image) on its root and a Text somewhere below.
    engine::Ref<engine::Object> buttonTemplate;
    // Where the buttons are put; the menu's own object when not set.
    engine::Ref<engine::Object> buttonContainer;
    // Who pays and who places; the first of each in the scene when first active, if not set.
    engine::Ref<BkInventory::BkInventory> inventory;
    engine::Ref<BraskFPS::ObjectPlacement> objectPlacement;
    // The buttons made, one per building, in the same order.
    std::vector<engine::Ref<engine::Button>> buttons;
    // The building of the latest press; -1 before any.
    int pressedBuilding = -1;
    // Raised on every press, paid or not.
    engine::Signal onBuildingPressed;

    void OnStart() override;

    // Replaces the buttons with one per entry of `buildings`.
    void MakeButtons();
    // A press on the button of building `index`; ignored for an index with no building.
    void Press(int index);

  private:
    // Hands out the building's preview when the inventory can pay for it.
    void StartBuilding(const BraskFPS::BuildingAsset& building);
};

}  // namespace shooter
