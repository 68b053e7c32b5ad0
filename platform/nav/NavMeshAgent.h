#pragma once
// A navigation agent: walks its object towards a destination, with no navigation mesh to follow, in
// a straight line at up to `speed`, speeding up and braking at `acceleration`, and stops once within
// `stoppingDistance`. It steps after the frame ticks, so a destination set during a frame tick is
// followed in that same frame. While disabled it neither moves nor holds its object, which can then
// be placed anywhere; on enabling again it starts from wherever the object is, with no destination.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

class NavMeshAgent : public Component {
  public:
    NavMeshAgent() = default;
    // Copies the settings; a copy has no destination and stands still.
    NavMeshAgent(const NavMeshAgent& other);

    float speed = 3.5f;           // world units per second
    float acceleration = 8.0f;    // world units per second squared
    float angularSpeed = 120.0f;  // degrees per second, turning to face the way it walks
    float stoppingDistance = 0.0f;
    // Slow down ahead of the stop instead of arriving at full speed.
    bool autoBraking = true;
    bool updateRotation = true;
    // Brakes to a halt and stays while set; the destination is kept.
    bool isStopped = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateTick() override;

    // False, with a log line, while the agent is disabled or its object inactive.
    bool SetDestination(Vec3 target);
    // Where it is heading; its own position without a destination.
    Vec3 Destination() const;
    bool HasPath() const { return hasPath_; }
    void ResetPath();
    // Straight-line distance left to the destination; 0 without one.
    float RemainingDistance() const;
    // Arrived: no destination, or within the stopping distance of it and standing still.
    bool HasArrived() const;
    Vec3 Velocity() const { return velocity_; }
    // Puts the object at `position` at once, stopped; works whether the agent is enabled or not.
    void Warp(Vec3 position);

  private:
    void Steer(float dt);

    Vec3 destination_{0.0f};
    bool hasPath_ = false;
    Vec3 velocity_{0.0f};
};

}  // namespace engine
