/*
 * Turns the shared showInventory flag into the window's real state. Input and MobileToggle change
 * just the flag; OnTick then passes it on to InventoryOpen or InventoryClose, and Show does the
 * work when isOpen differs. Other code can hence open the window by setting the flag, while a
 * direct InventoryOpen call is undone on the next tick if the flag is still false.
 */
#include "inventory/InventoryManager.h"

#include "inventory/BkInventory.h"
#include "inventory/PickupItem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/InputManager.h"
#include "player/SoundManager.h"

namespace BkInventory {

void InventoryManager::RegisterOperations(engine::Operations<InventoryManager>& ops) {
    ops.Add("InventoryOpen", &InventoryManager::InventoryOpen);
    ops.Add("InventoryClose", &InventoryManager::InventoryClose);
    ops.Add("MobileToggle", &InventoryManager::MobileToggle);
}

void InventoryManager::OnEnable() {
    // Its own object's canvas only: a window below some other canvas names its canvas itself.
    if (canvas == nullptr) {
        canvas = GetObject().GetComponent<engine::Canvas>();
    }
    if (inventory == nullptr) {
        inventory = GetWorld().FindFirst<BkInventory>();
    }
    // isOpen starts false, so on the first enabling this does nothing; it closes the window when
    // the component is enabled again while open.
    InventoryClose();
}

void InventoryManager::OnStart() {
    pickupItem = GetWorld().FindFirst<PickupItem>();
    soundManager = GetWorld().FindFirst<SoundManager>();
    // Enabled before the inventory beside it was, the search may have come up empty then.
    if (inventory == nullptr) {
        inventory = GetWorld().FindFirst<BkInventory>();
    }
    showInventory = false;
    isOpen = false;
    // InventoryClose would return early here because isOpen is already false, so the canvas is
    // switched off directly, without OnClose.
    if (engine::Canvas* own = canvas.Get()) {
        own->SetEnabled(false);
    }
    inputManager = GetWorld().FindFirst<InputManager>();
    engine::Input& input = GetWorld().Service<engine::Input>();
    input.SetCursorVisible(false);
    input.SetCursorLock(engine::CursorLockMode::Confined);
}

void InventoryManager::OnTick() {
    const engine::Input& input = GetWorld().Service<engine::Input>();
    // Escape is handled before the toggle key, so with both pressed in one tick the flag goes
    // true, false, true and the window stays open.
    if (input.GetKeyDown(engine::KeyCode::Escape) && showInventory) {
        mode = ActiveMode::inventory;
        showInventory = false;
    }
    if (const InputManager* keys = inputManager.Get(); keys != nullptr && input.GetKeyDown(keys->Inventory)) {
        const bool wasClosed = !showInventory;
        showInventory = !showInventory;
        if (SoundManager* sounds = soundManager.Get(); wasClosed && sounds != nullptr) {
            sounds->InventoryOpen();
        }
    }
    if (showInventory) {
        InventoryOpen();
    } else {
        mode = ActiveMode::inventory;
        InventoryClose();
    }
    // Runs after the mode reset above, so closing the window hides the loot grid in the same tick.
    if (const BkInventory* grids = inventory.Get()) {
        if (engine::RectTransform* loot = grids->lootPanel.Get()) {
            loot->GetObject().SetActive(mode == ActiveMode::loot);
        }
    }
}

void InventoryManager::InventoryOpen() { Show(true); }

void InventoryManager::InventoryClose() { Show(false); }

void InventoryManager::Show(bool open) {
    if (isOpen == open) {
        return;
    }
    if (!InputManager::useMobileInput) {
        engine::Input& input = GetWorld().Service<engine::Input>();
        input.SetCursorVisible(open);
        input.SetCursorLock(open ? engine::CursorLockMode::None : engine::CursorLockMode::Locked);
    } else if (engine::Object* look = mobileLookPanel.Get()) {
        look->SetActive(!open);
    }
    if (engine::Canvas* own = canvas.Get()) {
        own->SetEnabled(open);
    }
    (open ? OnOpen : OnClose).Invoke();
    // Set last, so OnOpen and OnClose handlers still read the previous state.
    isOpen = open;
}

void InventoryManager::MobileToggle() { showInventory = !showInventory; }

}  // namespace BkInventory
