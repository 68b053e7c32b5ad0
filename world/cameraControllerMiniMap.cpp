/*
 * Applies the stored angles before refreshing them, so a yaw of 30 read in tick 1 turns the camera
 * in tick 3.
 */
#include "world/cameraControllerMiniMap.h"

#include "platform/core/Object.h"

void cameraControllerMiniMap::OnTick() {
    GetObject().SetRotation(engine::Euler(CurrentRotaion));
    CurrentRotaion.x = 90.0f;
    CurrentRotaion.y = CurrentRotationOther.y;
    // Without a follow point the last yaw read stays in force.
    if (const engine::Object* follow = FollowPoint.Get()) {
        CurrentRotationOther.y = follow->LocalEulerAngles().y;
    }
}
