#pragma once
// What a component learns when its object's collider starts touching another solid collider,
// seen from its own side.

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0.0f};
    // Points from the other collider towards this one.
    Vec3 normal{0.0f};
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

struct Collision {
    // This side's own collider and the one it touched.
    Ref<Collider> thisCollider;
    Ref<Collider> collider;
    // The other collider's rigid body, if it has one.
    Ref<Rigidbody> rigidbody;
    std::vector<ContactPoint> contacts;
    // The other body's velocity minus this one's, just before the step in which they met.
    Vec3 relativeVelocity{0.0f};
};

}  // namespace engine
