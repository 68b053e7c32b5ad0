#pragma once
// The class-wide values of persistence in one place, so that a test or a fresh start can put them
// all back.

namespace persistence {

// As a new run of the game starts: no player rig registered, no load pending, no save controller
// first active, and no observer of save-set files.
void ResetClassWideState();

}  // namespace persistence
