#pragma once
// The shooter kit's building menu: one button per building, labelled with its name and showing its
// icon, made from a button template when the menu first runs. A tap on a building's button records
// which building it was and raises the press signal; what a press does (testing the cost, handing
// out the preview) is wired to that signal by the game's building placement.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace shooter {

class BuildingMenu : public engine::Component {
  public:
    // What a button shows of one building.
    struct Building {
        std::string name;
        engine::Sprite icon;
    };

    // In button order; MakeButtons shows a changed list.
    std::vector<Building> buildings;
    // A template with a Button (and an Image) on its root and a Text somewhere below.
    engine::Ref<engine::Object> buttonTemplate;
    // Where the buttons are put; the menu's own object when not set.
    engine::Ref<engine::Object> buttonContainer;
    // The buttons made, one per building, in the same order.
    std::vector<engine::Ref<engine::Button>> buttons;
    // The building of the latest press; -1 before any.
    int pressedBuilding = -1;
    engine::Signal onBuildingPressed;

    void OnStart() override;

    // Replaces the buttons with one per entry of `buildings`.
    void MakeButtons();
    // A press on the button of building `index`; ignored for an index with no building.
    void Press(int index);
};

}  // namespace shooter
