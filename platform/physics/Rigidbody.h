#pragma once
// A rigid body: makes its object move under gravity, forces and contacts. The body takes the
// shape of the first enabled collider on the same object; a kinematic body follows the object's
// transform instead and pushes dynamic bodies without being pushed. Every setting is read at each
// fixed step.

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/ForceMode.h"

namespace engine {

class Rigidbody : public Component {
  public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    // Read before and written after every fixed step.
    Vec3 velocity{0.0f};
    // Radians per second about each world axis.
    Vec3 angularVelocity{0.0f};

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics;

    // Force waiting for the next fixed step; cleared by it.
    Vec3 pendingForce_{0.0f};
};

}  // namespace engine
