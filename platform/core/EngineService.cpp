#include "platform/core/EngineService.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {

bool Teardown::Takes(const Component& component) const {
    const Object& object = component.GetObject();
    if (kind_ == Kind::SceneLoad) {
        // A load keeps whole hierarchies: those whose root persists.
        const Object* root = &object;
        while (root->Parent() != nullptr) {
            root = root->Parent();
        }
        return !root->IsPersistent();
    }
    // Destroy marks an object and everything under it at once; all of it goes at the frame's end.
    return component.IsPendingDestroy() || object.IsPendingDestroy();
}

}  // namespace engine
