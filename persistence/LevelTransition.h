#pragma once
// A trigger volume that leaves the scene: whatever enters it, the scene's loose items and loot are
// written to its scene persistence files and the scene `sceneId` is loaded after the frame.

#include "platform/core/Component.h"

namespace BkInventory {

class LevelTransition : public engine::Component {
  public:
    // Build index of the scene to load.
    int sceneId = 0;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace BkInventory
