// The game flow's class-wide values, defined here next to the one reset that puts them back as
// the program starts them (see engine::ClassWideState). A program that uses any of them links this
// file, and so registers the reset.

#include "flow/ApplovinMaxManager.h"
#include "platform/core/ClassWideState.h"

engine::Ref<ApplovinMaxManager> ApplovinMaxManager::Instance;

namespace {
void Reset() { ApplovinMaxManager::Instance = nullptr; }
const bool registered = engine::ClassWideState::Register(&Reset);
}  // namespace
