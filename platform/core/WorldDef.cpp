// The one file of the core that names services of the engine's upper folders: the defaults list
// what a game world needs, whichever folder each lives in.

#include "platform/core/WorldDef.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace engine {

WorldDef WorldDef::Defaults() {
    WorldDef def;
    def.services = {&MakeService<MainThreadQueue>, &MakeService<EventSystem>};
    return def;
}

void WorldDef::MakeServices(World& world) const {
    for (ServiceMaker make : services) {
        if (make != nullptr) {
            make(world);
        }
    }
    if (inputDriver) {
        world.Service<Input>();
    }
}

}  // namespace engine
