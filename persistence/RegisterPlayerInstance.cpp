#include "persistence/RegisterPlayerInstance.h"

#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace BkInventory {

void RegisterPlayerInstance::OnStart() {
    engine::Object& rig = GetObject();
    // A rig the load after death made is registered before it starts, and so stays.
    if (const engine::Object* registered = SaveData::instance.Get();
        registered != nullptr && registered != &rig) {
        engine::Log::Write("Destroy player duplicate. Player instance already exists");
        // At once, so that none of the duplicate's parts runs a frame beside the registered rig's.
        GetWorld().DestroyImmediate(rig);
        return;
    }
    SaveData::instance = rig;
}

}  // namespace BkInventory
