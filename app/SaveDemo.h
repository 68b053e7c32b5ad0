#pragma once
// Saves and travel, headless, on the two rail stops: the save key, a change, the load key and the
// state back; a load after the player's death; through the way to the other stop and back, the
// items and loot as they were left.

namespace app {
void RunSaveDemo();
}
