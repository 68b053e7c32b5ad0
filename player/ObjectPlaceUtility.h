#pragma once
// On a building's template: whether the building, where it stands now, may be placed there. It
// looks straight down from its own position for a surface with the right tag close below.

#include "platform/core/Component.h"

#include <string>

namespace BraskFPS {

class ObjectPlaceUtility : public engine::Component {
  public:
    // Recomputed every frame tick.
    bool canPlaceObject = false;
    // Tag of the surfaces the building may stand on.
    std::string tagForObjectPlace = "Terrain";

    void OnTick() override;
};

}  // namespace BraskFPS
