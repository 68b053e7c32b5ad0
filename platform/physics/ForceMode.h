#pragma once
// How Rigidbody::AddForce reads its vector.

namespace engine {

enum class ForceMode {
    Force,          // mass-dependent, acts over one fixed step
    Acceleration,   // mass-independent, acts over one fixed step
    Impulse,        // mass-dependent, changes velocity at once
    VelocityChange  // mass-independent, changes velocity at once
};

}  // namespace engine
