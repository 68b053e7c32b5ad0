#include "player/ObjectPlaceUtility.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace BraskFPS {

namespace {

// How far below its base a building still finds the ground it would stand on.
constexpr float kGroundReach = 0.2f;

}  // namespace

void ObjectPlaceUtility::OnTick() {
    const engine::Object& self = GetObject();
    const auto hit = engine::Physics::Raycast(GetWorld(), {self.Position(), -self.Up()}, kGroundReach);
    const engine::Collider* ground = hit ? hit->collider.Get() : nullptr;
    canPlaceObject = ground != nullptr && ground->GetObject().CompareTag(tagForObjectPlace);
}

}  // namespace BraskFPS
