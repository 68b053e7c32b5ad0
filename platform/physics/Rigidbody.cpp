/*
 * Turns each push into either force that waits for the fixed step or an immediate velocity change,
 * and tells the physics service when the body comes or goes.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

#include <algorithm>

namespace engine {

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic) {
        return;
    }
    // A massless body would divide by zero; treat it as the smallest sensible mass.
    const float m = std::max(mass, 1e-6f);
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += force * m;
            break;
        // Takes effect at once rather than waiting for a step: an impulse of 10 on mass 2 adds 5.
        case ForceMode::Impulse:
            velocity += force / m;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::OnEnable() {
    if (Physics* physics = GetWorld().FindService<Physics>()) {
        physics->RigidbodyChanged(GetObject());
    }
}

void Rigidbody::OnDisable() {
    // Unspent force must not carry over into a later enable.
    pendingForce_ = Vec3(0.0f);
    if (Physics* physics = GetWorld().FindService<Physics>()) {
        physics->RigidbodyChanged(GetObject());
    }
}

}  // namespace engine
