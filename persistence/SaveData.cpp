#include "persistence/SaveData.h"

#include "platform/core/Object.h"

namespace BkInventory {

engine::Ref<engine::Object> SaveData::instance;

}  // namespace BkInventory
