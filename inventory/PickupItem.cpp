#include "inventory/PickupItem.h"

#include "inventory/BkInventory.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"

namespace BkInventory {

void PickupItem::OnStart() {
    if (engine::Text* label = itemNameTooltip.Get()) {
        label->text.clear();
    }
    if (playerCamera == nullptr) {
        if (const engine::Camera* camera = engine::Camera::Main(GetWorld())) {
            playerCamera = &camera->GetObject();
        }
    }
    if (inventory == nullptr) {
        inventory = GetWorld().FindFirst<BkInventory>();
    }
}

void PickupItem::OnTick() {
    if (interactionType == InteractionType::raycastFromCamera) {
        PickupWithRaycast();
    }
}

bool PickupItem::LookRay(engine::RaycastHit& hit) const {
    const engine::Object* eye = playerCamera.Get();
    if (eye == nullptr) {
        return false;
    }
    auto found =
        engine::Physics::Raycast(GetWorld(), {eye->Position(), eye->Forward()}, raycastPickupDistance);
    if (!found || found->collider == nullptr) {
        return false;
    }
    hit = *found;
    return true;
}

bool PickupItem::PickupKeyDown() const { return GetWorld().Service<engine::Input>().GetKeyDown(pickupKey); }

void PickupItem::PickupWithRaycast() {
    engine::RaycastHit hit;
    if (!LookRay(hit)) {
        return;
    }
    const engine::Object& seen = hit.collider->GetObject();
    // The key is read last: a search needs a container in view and the window closed first.
    const bool mayOpen = !InventoryManager::showInventory;
    if (seen.CompareTag("LootBox") && mayOpen) {
        if (LootBox* box = seen.GetComponent<LootBox>(); box != nullptr && PickupKeyDown()) {
            if (BkInventory* bag = inventory.Get()) {
                bag->SearchLootBox(box);
            }
        }
    }
    // A dead character's body parts ("Flesh") open the container linked to them once the NPC body
    // parts exist.
}

void PickupItem::InspectLootBoxWithRaycast() {
    engine::Text* label = itemNameTooltip.Get();
    engine::RaycastHit hit;
    if (!LookRay(hit)) {
        if (label != nullptr && !label->text.empty()) {
            label->text.clear();
        }
        return;
    }
    if (label != nullptr) {
        label->text.clear();
    }
    const engine::Object& seen = hit.collider->GetObject();
    LootBox* box = seen.CompareTag("LootBox") ? seen.GetComponent<LootBox>() : nullptr;
    if (box == nullptr || InventoryManager::showInventory) {
        return;
    }
    if (label != nullptr) {
        label->text = "Search";
    }
    if (PickupKeyDown()) {
        if (BkInventory* bag = inventory.Get()) {
            bag->SearchLootBox(box);
        }
    }
}

void PickupItem::InspectLootBox(LootBox* lootBox) {
    if (BkInventory* bag = inventory.Get()) {
        bag->SearchLootBox(lootBox);
    }
}

void PickupItem::OnTriggerStay(engine::Collider& other) {
    if (interactionType != InteractionType::triggerPickup || !PickupKeyDown()) {
        return;
    }
    const engine::Object& object = other.GetObject();
    Item* item = object.GetComponent<Item>();
    engine::Log::Write(item == nullptr ? "Other item equal null" : "Other item has item component");
    if (item != nullptr && object.CompareTag("Item")) {
        if (BkInventory* bag = inventory.Get()) {
            bag->AddItem(item);
        }
    }
}

}  // namespace BkInventory
