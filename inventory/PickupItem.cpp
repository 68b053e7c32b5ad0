/*
 * Lets the player search containers or take items, by one of two routes chosen by interactionType.
 * With raycastFromCamera, OnTick casts a ray from the camera and opens a container it hits; with
 * triggerPickup, OnTriggerStay adds a touched item to the inventory. Both wait for pickupKey and
 * end in a call on the inventory, and do nothing when that reference is empty.
 */
#include "inventory/PickupItem.h"

#include "inventory/BkInventory.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "npc/PlayerHitTarget.h"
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

// Writes hit and returns true only when the ray meets a collider within raycastPickupDistance, so
// callers may dereference hit.collider without checking; on false, hit keeps its old value.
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
    if (seen.CompareTag("LootBox")) {
        // The window flag is tested along with the key, so a press while the window is open
        // doesn't start another search.
        if (LootBox* box = seen.GetComponent<LootBox>();
            box != nullptr && !InventoryManager::showInventory && PickupKeyDown()) {
            InspectLootBox(box);
        }
    }
    // A dead soldier's body part opens the container it is linked to.
    if (seen.CompareTag("Flesh")) {
        const PlayerHitTarget* part = seen.GetComponent<PlayerHitTarget>();
        // A part without a link, or a Flesh object without a PlayerHitTarget, gives null and is
        // ignored.
        if (LootBox* box = part != nullptr ? part->lootBox.Get() : nullptr;
            box != nullptr && !InventoryManager::showInventory && PickupKeyDown()) {
            InspectLootBox(box);
        }
    }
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
    // Cleared before the tests below, so the text vanishes when the view moves from a container to
    // something else or the window opens.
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
        InspectLootBox(box);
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
    // Both the record and the tag are required; an Item component on an object with another tag is
    // logged but not taken.
    if (item != nullptr && object.CompareTag("Item")) {
        if (BkInventory* bag = inventory.Get()) {
            bag->AddItem(item);
        }
    }
}

}  // namespace BkInventory
