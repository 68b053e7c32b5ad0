#include "platform/kits/railway/LocomotiveController.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/SolidRaycast.h"
#include "platform/kits/railway/Track.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace railway {

namespace {

// How far below a body's lowest point a car's floor still counts as under it.
constexpr float kStandingReach = 0.25f;
// Automatic brakes: how far above the aimed speed (units per second) they reach full braking.
constexpr float kBrakeSpan = 2.0f;

float MoveTowards(float current, float target, float step) {
    if (std::abs(target - current) <= step) {
        return target;
    }
    return current + (target > current ? step : -step);
}

// Half the height of a collider's shape, from its centre down, in its object's local units.
float HalfHeight(const engine::Collider& c) {
    const engine::ColliderShape shape = c.Shape();
    switch (shape.kind) {
        case engine::ColliderShape::Kind::Box:
            return std::abs(shape.size.y) * 0.5f;
        case engine::ColliderShape::Kind::Sphere:
            return std::abs(shape.radius);
        case engine::ColliderShape::Kind::Capsule:
            return shape.direction == 1 ? std::abs(shape.height) * 0.5f : std::abs(shape.radius);
    }
    return 0.0f;
}

}  // namespace

void LocomotiveController::OnStart() {
    // The train stands where the designer put it, brought onto the rails.
    if (const Track* line = track.Get()) {
        distance_ = line->ClosestDistance(GetObject().Position());
    }
    MeasureGaps();
    std::vector<Pose> before, after;
    Advance(0.0f, before, after);
}

void LocomotiveController::MeasureGaps() {
    gaps_.clear();
    const Track* line = track.Get();
    const float length = line != nullptr ? line->Length() : 0.0f;
    for (const auto& wagon : wagons) {
        float gap =
            line != nullptr && wagon != nullptr ? distance_ - line->ClosestDistance(wagon->Position()) : 0.0f;
        if (line != nullptr && line->loop && length > 0.0f) {
            // Round a loop the shorter way is the one the wagon is coupled by.
            gap = std::remainder(gap, length);
        }
        gaps_.push_back(gap);
    }
}

float LocomotiveController::AimedSpeed() const {
    return enginesOn ? std::clamp(acceleration, -1.0f, 1.0f) * maxSpeed : 0.0f;
}

float LocomotiveController::AutomaticBrake(float aimed) const {
    if (!enginesOn || aimed == 0.0f || speed_ * aimed < 0.0f) {
        return 1.0f;
    }
    return std::clamp((std::abs(speed_) - std::abs(aimed)) / kBrakeSpan, 0.0f, 1.0f);
}

void LocomotiveController::UpdateSpeed(float dt) {
    const float aimed = AimedSpeed();
    if (automaticBrakes) {
        brake = AutomaticBrake(aimed);
    }
    const float braking = emergencyBrakes ? 1.0f : std::clamp(brake, 0.0f, 1.0f);
    // The engines pull only towards a speed beyond the current one in the aimed direction; below
    // it they let the train coast.
    const bool pulling = enginesOn && ((aimed > speed_ && aimed > 0.0f) || (aimed < speed_ && aimed < 0.0f));
    if (pulling) {
        speed_ = MoveTowards(speed_, aimed, accelerationRate * (1.0f - braking) * dt);
    } else {
        speed_ = MoveTowards(speed_, 0.0f, rollingResistance * dt);
    }
    speed_ = MoveTowards(speed_, 0.0f, brakingRate * braking * dt);
}

engine::Object* LocomotiveController::Car(std::size_t index) const {
    return index == 0 ? &GetObject() : wagons[index - 1].Get();
}

void LocomotiveController::Advance(float distance, std::vector<Pose>& before, std::vector<Pose>& after) {
    const std::size_t cars = wagons.size() + 1;
    before.assign(cars, Pose{});
    for (std::size_t i = 0; i < cars; ++i) {
        if (const engine::Object* car = Car(i)) {
            before[i] = {car->Position(), car->Rotation()};
        }
    }
    if (gaps_.size() != wagons.size()) {
        // Wagons coupled since the start keep the distance they have now.
        MeasureGaps();
    }
    const Track* line = track.Get();
    if (line == nullptr) {
        // No line: the whole train runs straight along the locomotive's forward axis.
        const engine::Vec3 offset = GetObject().Forward() * distance;
        for (std::size_t i = 0; i < cars; ++i) {
            if (engine::Object* car = Car(i)) {
                car->Translate(offset);
            }
        }
    } else {
        float next = distance_ + distance;
        if (!line->loop) {
            // Buffer stops: no car may leave either end of the line.
            float lo = 0.0f, hi = line->Length();
            for (float gap : gaps_) {
                lo = std::max(lo, gap);
                hi = std::min(hi, line->Length() + gap);
            }
            if (next < lo || next > hi) {
                next = std::clamp(next, lo, std::max(lo, hi));
                speed_ = 0.0f;
            }
        }
        distance_ = line->Wrap(next);
        for (std::size_t i = 0; i < cars; ++i) {
            engine::Object* car = Car(i);
            if (car == nullptr) {
                continue;
            }
            const float at = distance_ - (i == 0 ? 0.0f : gaps_[i - 1]);
            car->SetPositionAndRotation(line->PointAt(at), engine::LookRotation(line->DirectionAt(at)));
        }
    }
    after.assign(cars, Pose{});
    for (std::size_t i = 0; i < cars; ++i) {
        if (const engine::Object* car = Car(i)) {
            after[i] = {car->Position(), car->Rotation()};
        }
    }
}

std::vector<LocomotiveController::Rider> LocomotiveController::FindRiders() const {
    std::vector<Rider> riders;
    engine::World& world = GetWorld();
    const std::size_t cars = wagons.size() + 1;
    for (engine::Rigidbody* body : world.FindAll<engine::Rigidbody>()) {
        if (body->isKinematic || !body->IsActiveAndEnabled()) {
            continue;
        }
        engine::Object& o = body->GetObject();
        const engine::Collider* shape = o.GetComponent<engine::Collider>();
        if (shape == nullptr || shape->isTrigger) {
            continue;
        }
        bool partOfTrain = false;
        for (std::size_t i = 0; i < cars && !partOfTrain; ++i) {
            const engine::Object* car = Car(i);
            partOfTrain = car != nullptr && (&o == car || o.IsChildOf(*car));
        }
        if (partOfTrain) {
            continue;
        }
        const engine::Vec3 centre = o.TransformPoint(shape->center);
        const float reach = HalfHeight(*shape) * std::abs(o.LossyScale().y) + kStandingReach;
        const auto hit = kits::FirstSolidHit(world, {centre, -engine::Vectors::up}, reach,
                                             engine::Layers::kDefaultRaycastLayers, &o);
        const engine::Collider* floor = hit ? hit->collider.Get() : nullptr;
        if (floor == nullptr) {
            continue;
        }
        const engine::Object& under = floor->GetObject();
        for (std::size_t i = 0; i < cars; ++i) {
            const engine::Object* car = Car(i);
            if (car != nullptr && (&under == car || under.IsChildOf(*car))) {
                riders.push_back({&o, i});
                break;
            }
        }
    }
    return riders;
}

void LocomotiveController::OnPhysicsTick() {
    const float dt = GetWorld().GetTime().fixedDeltaTime;
    UpdateSpeed(dt);
    if (speed_ == 0.0f) {
        return;
    }
    const std::vector<Rider> riders = FindRiders();
    std::vector<Pose> before, after;
    Advance(speed_ * dt, before, after);
    // A rider keeps its place on the car it stands on: it is moved and turned as the car was.
    for (const Rider& rider : riders) {
        engine::Object* o = rider.object.Get();
        if (o == nullptr) {
            continue;
        }
        const Pose& from = before[rider.car];
        const Pose& to = after[rider.car];
        const engine::Quat turn = to.rotation * engine::Inverse(from.rotation);
        o->SetPositionAndRotation(to.position + engine::Rotate(turn, o->Position() - from.position),
                                  turn * o->Rotation());
    }
}

void LocomotiveController::RegisterOperations(engine::Operations<LocomotiveController>& ops) {
    ops.Add("ToggleEngines", &LocomotiveController::ToggleEngines);
    ops.Add("Stop", &LocomotiveController::Stop);
}

}  // namespace railway
