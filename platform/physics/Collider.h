#pragma once
// The base of the box, sphere and capsule colliders: a shape on its object's layer that follows
// the object's transform (scaled by its lossy scale), solid or a trigger. A collider takes part in
// physics only while it is enabled on an active object.
//
// The settings (isTrigger, center and each shape's size, radius, height, direction) are read at
// the first step or query after the collider is enabled (so fields set right after AddComponent
// count; a scene load also reads them at its end, for a plain first step after it), whenever its
// object or a parent moves, and at every fixed step for the collider that carries its object's
// rigid body. Any other later change to a collider that stays put takes effect once
// ApplySettings() is called. The layer is read live by every query.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>

namespace engine {

class Rigidbody;

namespace detail {
struct PhysicsBody;
}

// A collider's shape in its object's local units, before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 size{1.0f};      // box: full edge lengths
    float radius = 0.5f;  // sphere and capsule
    float height = 2.0f;  // capsule: end to end, caps included
    int direction = 1;    // capsule: local axis 0 = x, 1 = y, 2 = z
};

class Collider : public Component {
  public:
    // A trigger reports what enters, stays in and leaves it and never pushes anything.
    bool isTrigger = false;
    // The shape's centre in the object's local space.
    Vec3 center{0.0f};

    Collider();
    // Copies the settings only: the copy gets a body of its own when it is enabled.
    Collider(const Collider& other);
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;

    // Picks up changed settings at the next step or query; see above for when that is needed.
    void ApplySettings();

    virtual ColliderShape Shape() const = 0;
    // The rigid body on this collider's object, if any.
    Rigidbody* AttachedRigidbody() const;
    // Creation order among all colliders; queries that list colliders use it.
    std::uint64_t CreationOrder() const { return order_; }
    bool IsRegistered() const { return body_ != nullptr; }

  private:
    friend class Physics;

    std::uint64_t order_;
    // Set while the physics service holds a body for this collider.
    detail::PhysicsBody* body_ = nullptr;
};

}  // namespace engine
