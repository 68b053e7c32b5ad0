#pragma once
// The player's link from the world to the inventory, in one of three modes chosen by the designer:
// look at a container (or a character's body part) and press the pickup key to search it; click or
// tap an item to take it (through TouchPickupInventoryItem on the item); or take, with one press,
// every item inside the player's trigger volume. Loose items in view are taken with the use key by
// the use ray, in every mode.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"

namespace engine {
class Collider;
class Object;
class Text;
struct RaycastHit;
}  // namespace engine

namespace BkInventory {

class BkInventory;
class LootBox;

enum class InteractionType { raycastFromCamera = 0, clickToPickup = 1, triggerPickup = 2 };

class PickupItem : public engine::Component {
  public:
    InteractionType interactionType = InteractionType::raycastFromCamera;
    engine::KeyCode pickupKey = engine::KeyCode::F;
    // Origin and direction of the look ray; the main camera's when first active, if not set.
    engine::Ref<engine::Object> playerCamera;
    float raycastPickupDistance = 3.0f;
    // Where items go; the first in the scene when first active, if not set.
    engine::Ref<BkInventory> inventory;
    // The prompt shown while looking at a container; written only by InspectLootBoxWithRaycast.
    engine::Ref<engine::Text> itemNameTooltip;

    void OnStart() override;
    void OnTick() override;
    void OnTriggerStay(engine::Collider& other) override;

    // One look-and-search step: the container or body part in view is searched on the pickup key.
    void PickupWithRaycast();
    // The same for containers only, with "Search" on the prompt while one is in view.
    void InspectLootBoxWithRaycast();
    // Searches the given container (the use button does this on touch devices).
    void InspectLootBox(LootBox* lootBox);

  private:
    // What the look ray meets first, within reach.
    bool LookRay(engine::RaycastHit& hit) const;
    bool PickupKeyDown() const;
};

}  // namespace BkInventory
