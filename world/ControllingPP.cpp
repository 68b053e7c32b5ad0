/*
 * Clears the locomotive's engine flag when a collider tagged "Player" leaves; other colliders, or
 * an empty locomotive reference, change nothing.
 */
#include "world/ControllingPP.h"

#include "platform/core/Object.h"
#include "platform/kits/railway/LocomotiveController.h"
#include "platform/physics/Collider.h"

void ControllingPP::OnTriggerExit(engine::Collider& other) {
    if (!other.GetObject().CompareTag("Player")) {
        return;
    }
    if (railway::LocomotiveController* locomotive = ControllerTrain.Get()) {
        locomotive->enginesOn = false;
    }
}
