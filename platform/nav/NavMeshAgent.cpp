#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance),
      autoBraking(other.autoBraking),
      updateRotation(other.updateRotation),
      isStopped(other.isStopped) {}

void NavMeshAgent::OnEnable() {
    // Wherever the object was put while the agent was off is where it now stands.
    ResetPath();
}

void NavMeshAgent::OnDisable() { ResetPath(); }

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (!IsActiveAndEnabled()) {
        Log::Write("NavMeshAgent on '" + GetObject().Name() +
                   "': SetDestination can only be called on an active, enabled agent");
        return false;
    }
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
        Log::Write("NavMeshAgent on '" + GetObject().Name() + "': destination is not a finite point");
        return false;
    }
    destination_ = target;
    hasPath_ = true;
    return true;
}

Vec3 NavMeshAgent::Destination() const { return hasPath_ ? destination_ : GetObject().Position(); }

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = Vec3(0.0f);
}

float NavMeshAgent::RemainingDistance() const {
    return hasPath_ ? Distance(GetObject().Position(), destination_) : 0.0f;
}

bool NavMeshAgent::HasArrived() const {
    return !hasPath_ || (RemainingDistance() <= stoppingDistance && Length(velocity_) <= 1e-4f);
}

void NavMeshAgent::Warp(Vec3 position) {
    GetObject().SetPosition(position);
    velocity_ = Vec3(0.0f);
}

void NavMeshAgent::OnLateTick() { Steer(GetWorld().GetTime().deltaTime); }

void NavMeshAgent::Steer(float dt) {
    if (!hasPath_ || dt <= 0.0f) {
        return;
    }
    Object& self = GetObject();
    const Vec3 position = self.Position();
    const Vec3 toTarget = destination_ - position;
    const float remaining = Length(toTarget);
    const float accel = std::max(acceleration, 0.0f);
    const float topSpeed = std::max(speed, 0.0f);
    // How far it may still go before it is within the stopping distance.
    const float travel = std::max(remaining - std::max(stoppingDistance, 0.0f), 0.0f);

    float wanted = isStopped || travel <= 0.0f ? 0.0f : topSpeed;
    if (autoBraking && accel > 0.0f) {
        // The speed from which braking at `accel` just ends at the stop.
        wanted = std::min(wanted, std::sqrt(2.0f * accel * travel));
    }
    float current = Length(velocity_);
    if (accel <= 0.0f) {
        // No acceleration set: speed changes at once rather than never.
        current = wanted;
    } else if (wanted > current) {
        current = std::min(wanted, current + accel * dt);
    } else {
        current = std::max(wanted, current - accel * dt);
    }

    Vec3 heading;
    float step = current * dt;
    if (isStopped) {
        // Coasts on its way while braking, even past the destination.
        heading = Normalized(velocity_);
    } else {
        heading = remaining > 1e-6f ? toTarget / remaining : Vec3(0.0f);
        // Never past the stop; the last step lands exactly on it.
        step = std::min(step, travel);
    }
    if (step > 0.0f) {
        self.SetPosition(position + heading * step);
    }
    const bool landed = !isStopped && step >= travel;
    velocity_ = step > 0.0f && !landed ? heading * current : Vec3(0.0f);

    const Vec3 flat(heading.x, 0.0f, heading.z);
    if (updateRotation && step > 0.0f && Length(flat) > 1e-6f) {
        const Quat facing = LookRotation(Normalized(flat));
        const float angle = Angle(self.Rotation(), facing);
        const float maxTurn = std::max(angularSpeed, 0.0f) * dt;
        if (angle > 1e-3f) {
            self.SetRotation(angle <= maxTurn ? facing : Slerp(self.Rotation(), facing, maxTurn / angle));
        }
    }
}

}  // namespace engine
