// The persistence folder's class-wide values, defined here next to the one reset that puts them
// back as the program starts them (see engine::ClassWideState). A program that uses any of them
// links this file, and so registers the reset.

#include "persistence/SaveData.h"
#include "platform/core/ClassWideState.h"
#include "platform/core/Object.h"

namespace BkInventory {

engine::Ref<engine::Object> SaveData::instance;

namespace {
void Reset() { SaveData::instance = nullptr; }
const bool registered = engine::ClassWideState::Register(&Reset);
}  // namespace

}  // namespace BkInventory
