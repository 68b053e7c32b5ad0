/*
 * Writes the scene's contents before asking for the next scene, because the save names its files
 * after the active scene. Without a save controller the scene change still goes ahead.
 */
#include "persistence/LevelTransition.h"

#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace BkInventory {

void LevelTransition::OnTriggerEnter(engine::Collider& /*other*/) {
    engine::World& world = GetWorld();
    if (SaveData* save = world.FindFirst<SaveData>()) {
        save->SaveLevelPeristence();
    } else {
        engine::Log::Write("Level transition " + engine::Log::Quote(GetObject().Name()) +
                           ": no save controller in the scene, its contents are not kept");
    }
    world.LoadScene(sceneId);
}

}  // namespace BkInventory
