#include "platform/core/EngineService.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {

bool Teardown::Takes(const Component& component) const {
    const Object& object = component.GetObject();
    if (kind_ == Kind::SceneLoad) {
        return !object.IsPersistent();
    }
    // Destroy marks an object and everything under it at once; all of it goes at the frame's end.
    return component.IsPendingDestroy() || object.IsPendingDestroy();
}

}  // namespace engine
