#pragma once
// A scene's entry point. When it becomes active it brings the player here, becomes the place the
// inventory drops items into the level from, and can lay the scene's persistence files over the
// scene's own loose items and loot.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

namespace BkInventory {

class LevelPoint : public engine::Component {
  public:
    // Its own transform, taken when it becomes active.
    engine::Ref<engine::Object> myTransform;
    // Only on a scene entered from another one: the first scene of a run has no registered rig
    // yet and always shows its own contents.
    bool loadPersistentItemsOnSceneStart = false;
    bool movePlayerHereOnSceneEnter = true;

    void OnStart() override;
};

}  // namespace BkInventory
