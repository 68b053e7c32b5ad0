#pragma once
// A cover point placed by the level designer, typically behind a wall, a crate or a vehicle: a spot
// a soldier can run to, with a collider of its own by which the registry tells whether an enemy
// sees the spot. A soldier marks it occupied while it holds or walks to it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider;
}

namespace BraskFPS {

class Cover : public engine::Component {
  public:
    // Held by a soldier: set when it takes this cover, cleared when it leaves.
    bool occupied = false;
    // The collider on the cover point's own object, looked up when first active.
    engine::Ref<engine::Collider> m_collider;

    void OnStart() override;
};

}  // namespace BraskFPS
