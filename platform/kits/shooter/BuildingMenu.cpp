#include "platform/kits/shooter/BuildingMenu.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace shooter {

void BuildingMenu::OnStart() { MakeButtons(); }

void BuildingMenu::MakeButtons() {
    engine::World& world = GetWorld();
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
    const engine::Ref<BuildingMenu> self(this);
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const Building& building = buildings[i];
        engine::Object& copy = world.Instantiate(*model, container);
        copy.SetName(building.name);
        if (auto* label = copy.GetComponentInChildren<engine::Text>(true)) {
            label->text = building.name;
        }
        if (auto* image = copy.GetComponent<engine::Image>()) {
            image->sprite = building.icon;
        }
        auto* button = copy.GetComponent<engine::Button>();
        if (button == nullptr) {
            engine::Log::Write("Building menu on " + GetObject().Name() +
                               ": the button template has no Button");
            world.Destroy(copy);
            return;
        }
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
    if (index < 0 || index >= static_cast<int>(buildings.size())) {
        return;
    }
    pressedBuilding = index;
    onBuildingPressed.Invoke();
}

}  // namespace shooter
