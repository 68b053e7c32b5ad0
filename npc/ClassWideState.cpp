/*
 * Assigns the static fields directly, so it needs no world or component.
 */
#include "npc/ClassWideState.h"

#include "npc/CoverList.h"
#include "npc/VisionUI.h"

namespace npc {

void ResetClassWideState() {
    BraskFPS::CoverList::sceneActiveNPC = {};
    BraskFPS::VisionUI::visionAmount = 0.0f;
}

}  // namespace npc
