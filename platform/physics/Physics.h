#pragma once
// The physics service: mirrors the enabled colliders of a world into a Bullet collision world,
// simulates rigid bodies in each fixed step, delivers trigger and collision hooks after it, and
// answers ray casts and overlap queries. Made by the first collider that is enabled.
//
// Contacts are gathered during the step and delivered after it, to every running component of
// both objects, each side checked again before each call, each call inside the fault boundary.
// Trigger hooks fire for any collider pair with a trigger in it; collision hooks need a dynamic
// (non-kinematic) body on one side. Colliders on the same object never report each other.
//
// A trigger contact also ends when a collider leaves physics, and no exit is ever sent from inside
// the call that made it leave:
// - disabled, or its object deactivated: the exit goes out after the next fixed step, before that
//   step's own reports, to each side whose components are then running, while both colliders
//   still exist (a deactivated object's own components are not running, so only the other side
//   hears it);
// - destroyed (Destroy, or a Destroy that falls due): if a fixed step comes before the end of the
//   frame, that step reports the exit; otherwise it goes out just before the end-of-frame
//   destruction, to both sides while both are still whole;
// - destroyed at once (DestroyImmediate): the collider is gone within the call, so its contacts end
//   without a report;
// - a scene load: before the old scene is torn down, every contact between a collider that goes and
//   one that persists ends with an exit to both sides. So a persistent player who leaves a scene
//   inside a water or radiation zone hears the zone go, and the zone hears the player leave, while
//   both are whole; the player starts the next scene touching nothing of the old one, and a zone of
//   the new scene in the same place reports a fresh enter after the first step. Contacts between
//   persistent colliders go on with stays; contacts among colliders that all go end silently.
// A world's teardown sends nothing.
//
// A step or query visits only what changed since the last one: colliders whose object, or one of
// its parents, moved; colliders just enabled; and every rigid body. Static colliders that stay put
// cost nothing per step, so a scene of thousands of them steps as cheaply as one of a few. A scene
// load brings the mirror up to date at its end, so the load pays for what it built and the steps
// after it stay ordinary ones.

#include "platform/core/EngineService.h"
#include "platform/math/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class Object;
class World;

class Physics : public EngineService {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics(World& world);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void FixedStep(World& world, float step) override;
    // Ends the contacts of the colliders about to be torn down (see above).
    void BeforeTeardown(World& world, const Teardown& teardown) override;
    // Brings the mirror up to date with what the load built, so that the next step need not.
    void SceneLoaded(World& world) override;

    // The first hit by distance along the ray, up to maxDistance, on the layers of the mask.
    // Triggers are hit; a collider that contains the ray's origin is not.
    static std::optional<RaycastHit> Raycast(World& world, const Ray& ray, float maxDistance = kInfinity,
                                             int layerMask = Layers::kDefaultRaycastLayers);
    // Every collider the ray hits, one hit each, nearest first.
    static std::vector<RaycastHit> RaycastAll(World& world, const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = Layers::kDefaultRaycastLayers);
    // Every collider touching the sphere, on the layers of the mask, in collider creation order.
    // The pointers are valid until the next change to the world.
    static std::vector<Collider*> OverlapSphere(World& world, Vec3 centre, float radius,
                                                int layerMask = Layers::kAllLayers);

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);
    std::size_t ColliderCount() const;

    // Called by the components.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // A rigid body came or went on this object: its colliders rebuild their bodies.
    void RigidbodyChanged(Object& object);
    // The collider's settings changed: they are read again at the next step or query.
    void SettingsChanged(Collider& collider);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
