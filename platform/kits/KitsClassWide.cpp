// The kits' class-wide values, defined here next to the one reset that puts them back as the
// program starts them (see engine::ClassWideState). A program that uses any of them links this
// file, and so registers the reset.

#include "platform/core/ClassWideState.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/kits/shooter/PlayerStats.h"

namespace shooter {
bool PlayerController::canMove = true;
bool PlayerController::isCrouching = false;
bool PlayerController::isSwimming = false;
float PlayerController::waterSurfaceHeight = PlayerController::kNoWater;
bool PlayerStats::isPlayerDead = false;
}  // namespace shooter

namespace {
void Reset() {
    shooter::PlayerController::canMove = true;
    shooter::PlayerController::isCrouching = false;
    shooter::PlayerController::isSwimming = false;
    shooter::PlayerController::waterSurfaceHeight = shooter::PlayerController::kNoWater;
    shooter::PlayerStats::isPlayerDead = false;
}
const bool registered = engine::ClassWideState::Register(&Reset);
}  // namespace
