/*
 * Overwrites the player classes' static fields with their starting values; the list has to match
 * the definitions and Reset in KitsClassWide.cpp.
 */
#include "platform/kits/ClassWideState.h"

#include "platform/kits/shooter/PlayerController.h"
#include "platform/kits/shooter/PlayerStats.h"

namespace kits {

void ResetClassWideState() {
    shooter::PlayerController::canMove = true;
    shooter::PlayerController::isCrouching = false;
    shooter::PlayerController::isSwimming = false;
    shooter::PlayerController::waterSurfaceHeight = shooter::PlayerController::kNoWater;
    shooter::PlayerStats::isPlayerDead = false;
}

}  // namespace kits
