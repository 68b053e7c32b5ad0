#pragma once
// The class-wide values of NPC perception and cover in one place, so that a test or a fresh start
// can put them all back.

namespace npc {

// As a new run of the game starts: no living soldiers listed and the detection meter empty.
void ResetClassWideState();

}  // namespace npc
