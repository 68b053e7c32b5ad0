/*
 * Casts two rays from the camera each tick: one as long as distance for things to use, and one of
 * fixed length for the train's controls. UseStep sorts what the first ray hits by tag into item,
 * loot box or neither, and sets the prompt, the touch button and the class-wide useState from
 * that. With keys an item is taken in the same tick; in touch mode the action waits in the
 * button's listener until the click.
 */
#include "player/UseObjects.h"

#include "inventory/BkInventory.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "inventory/PickupItem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/InputManager.h"
#include "player/SoundManager.h"
#include "player/WeaponManager.h"
#include "train/ManagerTrain.h"

namespace BraskFPS {


namespace {

// The cab's controls are seen within this reach, whatever the use ray's own.
constexpr float kTrainControlReach = 1.5f;

}  // namespace

void UseObjects::OnStart() {
    engine::World& world = GetWorld();
    if (engine::Object* cursor = world.FindByName("UseCursor")) {
        useCursor = cursor;
        useText = cursor->GetComponentInChildren<engine::Text>(true);
        cursor->SetActive(false);
    }
    inventory = world.FindFirst<BkInventory::BkInventory>();
    input = world.FindFirst<InputManager>();
    weaponManager = world.FindFirst<WeaponManager>();
    soundManager = world.FindFirst<SoundManager>();
    pickupItem = world.FindFirst<BkInventory::PickupItem>();
    // Touch mode has to be on before this runs, or useButton stays empty and there is no button to
    // show later.
    if (InputManager::useMobileInput) {
        if (engine::Object* button = world.FindByName("UseButton")) {
            useButton = button->GetComponent<engine::Button>();
            button->SetActive(false);
        }
    }
}

void UseObjects::OnTick() {
    UseStep();
    TrainControlStep();
    // Comes after UseStep, which may just have shown the button, so that an open inventory has the
    // last word.
    if (BkInventory::InventoryManager::showInventory && InputManager::useMobileInput) {
        ShowUseButton(false);
    }
}

void UseObjects::UseStep() {
    engine::World& world = GetWorld();
    const engine::Object& eye = GetObject();
    const auto hit = engine::Physics::Raycast(world, {eye.Position(), eye.Forward()}, distance);
    const engine::Collider* collider = hit ? hit->collider.Get() : nullptr;
    const bool touch = InputManager::useMobileInput;

    if (collider == nullptr) {
        useState = false;
        ShowPrompt(false, "");
        ShowUseButton(false);
        return;
    }
    engine::Object& seen = collider->GetObject();
    if (seen.CompareTag("Item")) {
        useState = true;
        use = &seen;
        // Without a text this leaves the label's words alone, so an object tagged Item that has no
        // Item component keeps the previous ones.
        ShowPrompt(true);
        ShowUseButton(true);
        BkInventory::Item* item = seen.GetComponent<BkInventory::Item>();
        if (item == nullptr) {
            return;
        }
        ShowPrompt(true, item->title.c_str());
        if (!touch) {
            const InputManager* keys = input.Get();
            if (keys != nullptr && world.Service<engine::Input>().GetKeyDown(keys->Use)) {
                if (SoundManager* sounds = soundManager.Get()) {
                    sounds->Pickup();
                }
                // A refusal for lack of room leaves the item where it lies.
                if (BkInventory::BkInventory* bag = inventory.Get()) {
                    bag->AddItem(item);
                }
                use = nullptr;
            }
        } else if (engine::Button* button = useButton.Get()) {
            // This runs every frame the item is in view, so the old listener goes first; otherwise
            // they would pile up and one click would add the item many times. The listener holds
            // references, not the raw pointer, and tests them at the click, because the item may
            // be gone by then.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([bag = inventory, taken = engine::Ref<BkInventory::Item>(item)] {
                if (bag != nullptr && taken != nullptr) {
                    bag->AddItem(taken.Get());
                }
            });
            use = nullptr;
        }
        return;
    }
    if (seen.CompareTag("LootBox")) {
        // useState keeps its value from the last frame.
        ShowUseButton(true);
        ShowPrompt(true, "Inspect");
        // With keys a loot box gets only the prompt here; the use key is not read for it.
        if (touch) {
            if (engine::Button* button = useButton.Get()) {
                button->onClick.RemoveAllListeners();
                // The hit is copied, since the local one ends with this call, and its collider is
                // looked up again at the click in case the box has gone.
                button->onClick.AddListener([pickup = pickupItem, inView = *hit] {
                    const engine::Collider* box = inView.collider.Get();
                    if (pickup != nullptr && box != nullptr) {
                        pickup->InspectLootBox(box->GetObject().GetComponent<BkInventory::LootBox>());
                    }
                });
            }
            use = nullptr;
        }
        return;
    }
    useState = false;
    use = nullptr;
    ShowPrompt(false, "");
    ShowUseButton(false);
}

void UseObjects::TrainControlStep() {
    ManagerTrain* train = TrainC.Get();
    if (train == nullptr) {
        return;
    }
    const engine::Object& eye = GetObject();
    const auto hit =
        engine::Physics::Raycast(GetWorld(), {eye.Position(), eye.Forward()}, kTrainControlReach);
    // Nothing in reach (open sky) keeps the flags as they were.
    if (const engine::Collider* collider = hit ? hit->collider.Get() : nullptr) {
        // Each hit rewrites both flags, so looking at an untagged wall within reach clears them.
        train->TriggerEngine = collider->GetObject().CompareTag("StartEngine");
        train->TriggerDirection = collider->GetObject().CompareTag("ChangeDirection");
    }
}

// A null text keeps the label as it is, while an empty string blanks it. Cursor and label are
// tested separately, so either may be absent.
void UseObjects::ShowPrompt(bool shown, const char* text) {
    if (engine::Object* cursor = useCursor.Get()) {
        cursor->SetActive(shown);
    }
    if (engine::Text* label = useText.Get(); label != nullptr && text != nullptr) {
        label->text = text;
    }
}

// Does nothing outside touch mode, which lets UseStep call it without checking the mode.
void UseObjects::ShowUseButton(bool shown) {
    if (!InputManager::useMobileInput) {
        return;
    }
    if (engine::Button* button = useButton.Get()) {
        button->GetObject().SetActive(shown);
    }
}

}  // namespace BraskFPS
