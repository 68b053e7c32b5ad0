#include "persistence/LevelPoint.h"

#include "inventory/BkInventory.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace BkInventory {

void LevelPoint::OnStart() {
    engine::World& world = GetWorld();
    myTransform = GetObject();
    if (movePlayerHereOnSceneEnter) {
        // The rotation is the player's own: only where it stands changes.
        if (engine::Object* player = world.FindWithTag("Player")) {
            player->SetPosition(myTransform->Position());
        }
    }
    if (BkInventory* inventory = world.FindFirst<BkInventory>()) {
        inventory->levelPoint = myTransform;
    }
    // A pending game load restores loose items and loot from the save set itself.
    if (!loadPersistentItemsOnSceneStart || SaveData::loadDataTrigger || SaveData::instance == nullptr) {
        return;
    }
    engine::Log::Write("Loading scene persistence");
    if (SaveData* save = world.FindFirst<SaveData>()) {
        save->LoadLevelPersistence();
    } else {
        engine::Log::Write("Level point " + engine::Log::Quote(GetObject().Name()) +
                           ": no save controller in the scene, its persistence is not loaded");
    }
}

}  // namespace BkInventory
