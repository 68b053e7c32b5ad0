// The persistence folder's class-wide values, defined here next to the one reset that puts them
// back as the program starts them (see engine::ClassWideState). A program that uses any of them
// links this file, and so registers the reset.

#include "persistence/SaveData.h"
#include "persistence/SaveSet.h"
#include "platform/core/ClassWideState.h"
#include "platform/core/Object.h"

namespace BkInventory {

bool SaveData::loadDataTrigger = false;
engine::Ref<engine::Object> SaveData::instance;
engine::Ref<SaveData> SaveData::saveInstance;

namespace {
// No player rig registered, no load pending, no save controller first active, and no test
// watching the files of save sets.
void Reset() {
    SaveData::loadDataTrigger = false;
    SaveData::instance = nullptr;
    SaveData::saveInstance = nullptr;
    SaveSet::SetFileObserver(nullptr);
}
const bool registered = engine::ClassWideState::Register(&Reset);
}  // namespace

}  // namespace BkInventory
