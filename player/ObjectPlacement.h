#pragma once
// Building placement, on the player's camera. While the building menu has handed it a preview, the
// preview follows the point the player looks at, tilts to the surface, turns with the scroll wheel
// and is tinted by whether it may stand there. The left mouse button places it (the cost items
// are consumed, the preview stays as the building), the right one discards it without cost. The
// player's weapon is put away meanwhile, and comes back when the building is discarded.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/Material.h"

#include <vector>

namespace engine {
class Object;
struct RaycastHit;
}  // namespace engine

namespace BkInventory {
class BkInventory;
class InventoryItem;
}  // namespace BkInventory

namespace BraskFPS {

class ObjectPlaceUtility;
class WeaponManager;

class ObjectPlacement : public engine::Component {
  public:
    // The preview's placement tester, taken from the preview on first use.
    engine::Ref<ObjectPlaceUtility> utility;
    // The preview, or none; set by the building menu.
    engine::Ref<engine::Object> objectToPlace;
    // Turn of the preview about the vertical axis, degrees; carried over from one preview to the next.
    float rotationAmount = 0.0f;
    // Degrees per scroll step.
    float rotationAddAngle = 10.0f;
    // The placed items the building costs; set by the building menu.
    std::vector<engine::Ref<BkInventory::InventoryItem>> itemsToRemove;
    // The preview's own material, remembered before it is tinted.
    engine::MaterialPtr std_mat;
    engine::MaterialPtr canBuild;
    engine::MaterialPtr cantBuild;
    engine::Ref<BkInventory::BkInventory> inventory;
    engine::Ref<WeaponManager> weaponManager;

    void OnStart() override;
    void OnTick() override;

  private:
    // Gives the preview's first renderer its own material back and forgets the preview.
    void EndPreview(engine::Object& preview);
    // Moves the preview onto the surface in view, tilted to it and turned by rotationAmount.
    void FollowLook(engine::Object& preview, const engine::RaycastHit& surface);

    // The preview already checked for a placement tester, so that a missing one is logged once.
    engine::Ref<engine::Object> checkedPreview_;
};

}  // namespace BraskFPS
