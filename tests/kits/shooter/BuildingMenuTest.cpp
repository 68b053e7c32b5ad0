// The building menu: a button per building with its name and icon, and a press that names the
// building and raises the press signal.

#include "platform/kits/shooter/BuildingMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/kits/KitFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds a menu from two building entries and a template button, then checks the buttons it makes
// and the number it reports for each press. The constructor only wires things up: the first
// buttons appear when a test steps the world, and a later call to MakeButtons remakes them. A
// press runs from the button to the menu's signal, and the listener appends pressedBuilding to
// presses, so that list holds the reported numbers in order.
class BuildingMenuTest : public ::testing::Test {
  protected:
    BuildingMenuTest() {
        engine::Object& model = scene.world.CreateTemplate("Building Button");
        model.AddComponent<engine::Image>();
        model.AddComponent<engine::Button>();
        engine::Object& label = scene.world.CreateTemplate("Label");
        label.AddComponent<engine::Text>();
        label.SetParent(&model);
        menu = scene.world.CreateObject("Building Menu").AddComponent<shooter::BuildingMenu>();
        menu->buttonTemplate = &model;
        menu->buttonContainer = &scene.world.CreateObject("Buttons");
        menu->buildings = {{"Barricade", {"icon_barricade", {64.0f, 64.0f}}},
                           {"Campfire", {"icon_campfire", {64.0f, 64.0f}}}};
        // pressedBuilding is read inside the listener, so the menu has to set it before it raises
        // the signal.
        menu->onBuildingPressed.AddListener([this] { presses.push_back(menu->pressedBuilding); });
    }

    kittest::KitScene scene;
    shooter::BuildingMenu* menu = nullptr;
    std::vector<int> presses;
};

TEST_F(BuildingMenuTest, MakesAButtonPerBuildingAndReportsWhichWasPressed) {
    scene.world.Step(kittest::kFrame);
    ASSERT_EQ(menu->buttons.size(), 2u);
    const engine::Object& container = *menu->buttonContainer;
    ASSERT_EQ(container.ChildCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const engine::Object& button = *container.GetChild(i);
        EXPECT_EQ(button.GetComponentInChildren<engine::Text>()->text, menu->buildings[i].name);
        EXPECT_EQ(button.GetComponent<engine::Image>()->sprite, menu->buildings[i].icon);
    }
    // Pressed in reverse order, so that a menu reporting a fixed or counted-up number would fail
    // against {1, 0}.
    menu->buttons[1]->Press();
    menu->buttons[0]->Press();
    EXPECT_EQ(presses, (std::vector<int>{1, 0}));
    // Index 5 lies past the two buildings: the press is ignored and raises no signal, so presses
    // keeps its two entries.
    menu->Press(5);
    EXPECT_EQ(presses.size(), 2u);
}

TEST_F(BuildingMenuTest, MakingTheButtonsAgainReplacesThem) {
    scene.world.Step(kittest::kFrame);
    menu->buildings.pop_back();
    menu->MakeButtons();
    // The children are counted only after another frame, by which time the two old buttons must
    // have left the container.
    scene.world.Step(kittest::kFrame);
    EXPECT_EQ(menu->buttonContainer->ChildCount(), 1u);
    ASSERT_EQ(menu->buttons.size(), 1u);
    menu->buttons[0]->Press();
    EXPECT_EQ(presses, (std::vector<int>{0}));

    engine::LogCapture log;
    menu->buttonTemplate = nullptr;
    menu->MakeButtons();
    EXPECT_TRUE(menu->buttons.empty());
    EXPECT_TRUE(log.Contains("Building menu on Building Menu has no button template"));
}

}  // namespace
