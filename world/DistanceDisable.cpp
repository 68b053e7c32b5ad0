#include "world/DistanceDisable.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"

void DistanceDisable::OnStart() { player = GetWorld().FindByName("Player"); }

void DistanceDisable::OnTick() {
    const engine::Object* body = player.Get();
    engine::Object* target = objToDisable.Get();
    if (body == nullptr || target == nullptr) {
        return;
    }
    // A target already off in the hierarchy is switched on again whatever the distance; placed
    // outside its target the component therefore toggles it every frame while the player is far.
    const bool far = engine::Distance(GetObject().Position(), body->Position()) > distanceToDisable;
    target->SetActive(!(target->ActiveInHierarchy() && far));
}
