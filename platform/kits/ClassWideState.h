#pragma once
// The kits' class-wide values in one place, so that a test or a fresh start can put them all back.

namespace kits {

// As a new run of the game starts: movement allowed, standing, out of water (surface height at the
// no-water value), the player alive.
void ResetClassWideState();

}  // namespace kits
