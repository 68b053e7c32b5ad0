#pragma once
// The use ray on the player's camera: every frame it looks straight ahead within reach, shows the use
// prompt for what is there, takes an item lying in view into the inventory on the use key, offers
// containers for inspection and tells the train which of its controls is in view. In touch mode the
// on-screen use button is given, every frame, the one action that fits the object in view.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class InputManager;
class ManagerTrain;
class SoundManager;

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace BkInventory {
class BkInventory;
class PickupItem;
}  // namespace BkInventory

namespace BraskFPS {

class WeaponManager;

class UseObjects : public engine::Component {
  public:
    // Reach of the use ray.
    float distance = 1.5f;

  private:
    // The item object in view at this moment.
    engine::Ref<engine::Object> use;
    // The use prompt, found by its name "UseCursor"; may be absent.
    engine::Ref<engine::Object> useCursor;
    engine::Ref<engine::Text> useText;
    engine::Ref<InputManager> input;
    engine::Ref<BkInventory::BkInventory> inventory;
    // The on-screen use button, found by its name "UseButton" in touch mode.
    engine::Ref<engine::Button> useButton;

  public:
    // An item is in view; the kit's weapons let their use animation run only while it is.
    static bool useState;
    // The train manager; set by the designer.
    engine::Ref<ManagerTrain> TrainC;

  private:
    engine::Ref<WeaponManager> weaponManager;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<BkInventory::PickupItem> pickupItem;

  public:
    void OnStart() override;
    void OnTick() override;

  private:
    void UseStep();
    void TrainControlStep();
    void ShowPrompt(bool shown, const char* text = nullptr);
    void ShowUseButton(bool shown);
};

}  // namespace BraskFPS
