#pragma once
// On a clickable item in the world: a click or tap takes the item into the inventory while the
// player's pickup works by clicking.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerClickHandler.h"

namespace BkInventory {

class BkInventory;
class PickupItem;

class TouchPickupInventoryItem : public engine::Component, public engine::PointerClickHandler {
  public:
    // Both the first of their kind in the scene, taken whenever the component is enabled.
    engine::Ref<PickupItem> pickupItem;
    engine::Ref<BkInventory> inventory;

    void OnEnable() override;
    void OnPointerClick(engine::PointerEvent& event) override;
};

}  // namespace BkInventory
