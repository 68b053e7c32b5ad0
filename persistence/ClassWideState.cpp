/*
 * Sets the save controller's shared flag and references and the save-set file observer back to
 * their empty state together.
 */
#include "persistence/ClassWideState.h"

#include "persistence/SaveData.h"
#include "persistence/SaveSet.h"
#include "platform/core/Object.h"

namespace persistence {

void ResetClassWideState() {
    BkInventory::SaveData::loadDataTrigger = false;
    BkInventory::SaveData::instance = nullptr;
    BkInventory::SaveData::saveInstance = nullptr;
    BkInventory::SaveSet::SetFileObserver(nullptr);
}

}  // namespace persistence
