/*
 * Reacts only to colliders tagged "Player" and keeps no record of earlier entries: each one
 * enables the animator, if it is set.
 */
#include "world/HeliTrigger.h"

#include "platform/core/Object.h"
#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"

void HeliTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetObject().CompareTag("Player")) {
        return;
    }
    if (engine::Animator* animator = heliAnimator.Get()) {
        animator->SetEnabled(true);
    }
}
