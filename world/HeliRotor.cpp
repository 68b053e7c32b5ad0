/*
 * Scales the turn by the frame's game time, so a speed of 360 over 0.02 seconds turns 7.2 degrees.
 */
#include "world/HeliRotor.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"

void HeliRotor::OnTick() {
    engine::Object& self = GetObject();
    const float degrees = speed * GetWorld().GetTime().deltaTime;
    self.SetLocalRotation(engine::RotateLocal(self.LocalRotation(), engine::Vectors::up, degrees));
}
