#include "player/ObjectPlacement.h"

#include "inventory/BkInventory.h"
#include "inventory/InventoryItem.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/Physics.h"
#include "player/ObjectPlaceUtility.h"
#include "player/WeaponManager.h"

#include <algorithm>

namespace BraskFPS {

namespace {

// How far ahead the player can place a building.
constexpr float kPlaceReach = 5.0f;
// The preview floats this far above the surface while it follows the look.
constexpr float kPreviewLift = 0.1f;
// How fast the preview eases into its turn, per second.
constexpr float kTurnEasing = 5.0f;

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;

}  // namespace

void ObjectPlacement::OnStart() {
    if (inventory == nullptr) {
        inventory = GetWorld().FindFirst<BkInventory::BkInventory>();
    }
    if (weaponManager == nullptr) {
        weaponManager = GetWorld().FindFirst<WeaponManager>();
    }
}

void ObjectPlacement::OnTick() {
    engine::Object* preview = objectToPlace.Get();
    if (preview == nullptr) {
        return;
    }
    if (WeaponManager* weapons = weaponManager.Get()) {
        weapons->HideAll();
    }
    // Buildings carry one renderer; its own look is what the preview gets back when it is done.
    engine::MeshRenderer* first = preview->GetComponentInChildren<engine::MeshRenderer>(true);
    if (std_mat == nullptr && first != nullptr) {
        std_mat = first->CurrentMaterial();
    }
    if (utility == nullptr) {
        utility = preview->GetComponent<ObjectPlaceUtility>();
        if (utility == nullptr && checkedPreview_ != preview) {
            engine::Log::Write("Building " + preview->Name() +
                               " has no ObjectPlaceUtility: it cannot be placed");
        }
        checkedPreview_ = preview;
    }
    const bool canPlace = utility != nullptr && utility->canPlaceObject;
    for (engine::MeshRenderer* renderer : preview->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        renderer->SetMaterial(canPlace ? canBuild : cantBuild);
    }

    const auto& input = GetWorld().Service<engine::Input>();
    if (input.GetMouseButtonDown(kRightButton)) {
        EndPreview(*preview);
        GetWorld().Destroy(*preview);
        // Given up, the building no longer needs the hands free.
        if (WeaponManager* weapons = weaponManager.Get()) {
            weapons->UnhideAll();
        }
        return;
    }

    const engine::Object& eye = GetObject();
    const auto hit = engine::Physics::Raycast(GetWorld(), {eye.Position(), eye.Forward()}, kPlaceReach);
    if (hit && canPlace && input.GetMouseButton(kLeftButton)) {
        EndPreview(*preview);
        preview->SetPosition(hit->point);
        // The building stands; what it cost goes. A cost item gone meanwhile is skipped.
        if (BkInventory::BkInventory* bag = inventory.Get()) {
            for (const auto& cost : itemsToRemove) {
                if (BkInventory::InventoryItem* placed = cost.Get()) {
                    bag->RemoveItem(placed);
                }
            }
        }
        return;
    }

    const float scroll = input.GetAxis("Mouse ScrollWheel");
    if (scroll > 0.0f) {
        rotationAmount += rotationAddAngle;
    } else if (scroll < 0.0f) {
        rotationAmount -= rotationAddAngle;
    }
    // Looking at open sky leaves the preview where it last was.
    if (hit) {
        FollowLook(*preview, *hit);
    }
}

void ObjectPlacement::EndPreview(engine::Object& preview) {
    if (auto* first = preview.GetComponentInChildren<engine::MeshRenderer>(true)) {
        first->SetMaterial(std_mat);
    }
    std_mat = nullptr;
    utility = nullptr;
    objectToPlace = nullptr;
}

void ObjectPlacement::FollowLook(engine::Object& preview, const engine::RaycastHit& surface) {
    preview.SetPosition(surface.point + engine::Vec3{0.0f, kPreviewLift, 0.0f});
    // The tilt onto the surface loses its turn about the vertical, which the scroll wheel sets.
    engine::Quat tilt = engine::FromToRotation(preview.Up(), surface.normal);
    tilt.y = 0.0f;
    const engine::Quat turn = engine::AngleAxis(rotationAmount, engine::Vectors::up);
    const float t = std::clamp(GetWorld().GetTime().deltaTime * kTurnEasing, 0.0f, 1.0f);
    preview.SetRotation(engine::Nlerp(preview.Rotation(), tilt * turn, t));
}

}  // namespace BraskFPS
