/*
 * Makes the empty PlayFootstep callable by name through the operations table.
 */
#include "npc/EmptyAnimationEventFix.h"

void EmptyAnimationEventFix::RegisterOperations(engine::Operations<EmptyAnimationEventFix>& ops) {
    ops.Add("PlayFootstep", &EmptyAnimationEventFix::PlayFootstep);
}
