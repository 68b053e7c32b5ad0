// NPC perception's class-wide values, defined here next to the one reset that puts them back as
// the program starts them (see engine::ClassWideState). A program that uses any of them links this
// file, and so registers the reset.

#include "npc/CoverList.h"
#include "npc/VisionUI.h"
#include "platform/core/ClassWideState.h"

namespace BraskFPS {
std::vector<engine::Ref<shooter::SoldierNPC>> CoverList::sceneActiveNPC;
float VisionUI::visionAmount = 0.0f;
}  // namespace BraskFPS

namespace {
void Reset() {
    BraskFPS::CoverList::sceneActiveNPC = {};
    BraskFPS::VisionUI::visionAmount = 0.0f;
}
const bool registered = engine::ClassWideState::Register(&Reset);
}  // namespace
