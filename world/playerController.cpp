/*
 * Aims the arrow afresh from the spider's current position on each tick; if either reference is
 * empty, the arrow keeps its rotation.
 */
#include "world/playerController.h"

#include "platform/core/Object.h"

void playerController::OnTick() {
    engine::Object* arrow = Arrow.Get();
    const engine::Object* spider = Spider.Get();
    if (arrow == nullptr || spider == nullptr) {
        return;
    }
    arrow->LookAt(spider->Position(), engine::Vectors::up);
}
