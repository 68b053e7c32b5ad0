#pragma once
// Switches a target object off while the player is farther than a distance from this component's
// object, and on otherwise. Placed on its own target it can only switch it off: an inactive object
// gets no frame ticks, so the target stays off from then on.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

class DistanceDisable : public engine::Component {
  public:
    // The active object named "Player" when first active (found by name, not by tag).
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> objToDisable;
    // World units.
    float distanceToDisable = 50.0f;

    void OnStart() override;
    void OnTick() override;
};
