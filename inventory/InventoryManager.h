#pragma once
// The inventory window controller: opens and closes the window from one shared flag, frees or
// locks the system pointer (or swaps the touch look area), and shows the loot grid in loot mode.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"

class InputManager;
class SoundManager;

namespace engine {
class Canvas;
class Object;
}  // namespace engine

namespace BkInventory {

class BkInventory;
class PickupItem;

class InventoryManager : public engine::Component {
  public:
    enum class ActiveMode { loot = 0, inventory = 1 };

    // loot while a container is being searched.
    ActiveMode mode = ActiveMode::inventory;
    // Enabled exactly while the window is open.
    engine::Ref<engine::Canvas> canvas;
    // The window should be open; shared by the whole game.
    static bool showInventory;
    bool isOpen = false;
    // Designer setting kept with the window; nothing reads it.
    bool lookCursorWhenInventoryOff = true;
    engine::Signal OnOpen;
    engine::Signal OnClose;
    engine::Ref<BkInventory> inventory;
    engine::Ref<InputManager> inputManager;
    // The player's world pickup; kept with the window, nothing here uses it.
    engine::Ref<PickupItem> pickupItem;
    engine::Ref<SoundManager> soundManager;
    // The touch area that turns the view; hidden while the window is open on touch devices.
    engine::Ref<engine::Object> mobileLookPanel;

    void OnEnable() override;
    void OnStart() override;
    void OnTick() override;

    void InventoryOpen();
    void InventoryClose();
    // Toggles the window flag; wired to an on-screen button.
    void MobileToggle();

    static void RegisterOperations(engine::Operations<InventoryManager>& ops);

  private:
    // One transition, open or closed; nothing happens when the window already is that way.
    void Show(bool open);
};

}  // namespace BkInventory
