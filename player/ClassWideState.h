#pragma once
// The class-wide values of the player's components in one place, so that a test or a fresh start
// can put them all back.

namespace player {

// As a new run of the game starts: keyboard and mouse controls, the eased axes and touch inputs at
// rest, no item in view of the use ray, no shot pending for the crosshair, no message widget.
void ResetClassWideState();

}  // namespace player
