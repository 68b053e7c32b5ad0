#pragma once
// The railway kit's locomotive: its engines pull towards the speed its signed acceleration input
// aims at (a fraction of the maximum speed, forward or in reverse), its brakes and rolling
// resistance slow it, and it runs along its track (straight along its own forward axis without
// one), taking its wagons with it at the spacing they had on the line and carrying whatever stands
// on the locomotive or a wagon. It moves in the physics ticks, so riders and contacts stay in step.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/math/Math.h"

#include <array>
#include <vector>

namespace engine {
class Object;
}

namespace railway {

class Track;

class LocomotiveController : public engine::Component {
  public:
    // The inputs: engines on, brake 0 (released) … 1 (full), acceleration −1 … 1.
    bool enginesOn = false;
    float brake = 1.0f;
    float acceleration = 0.0f;
    // The locomotive sets its own brake: released while it runs at or below the aimed speed, more
    // the faster it runs above it, full with the engines off, no throttle or running the wrong way.
    bool automaticBrakes = false;
    // Full braking whatever the brake input says.
    bool emergencyBrakes = false;

    // World units per second at full acceleration input.
    float maxSpeed = 20.0f;
    // Per second squared: engines at full pull, brakes at full, rolling resistance while coasting.
    float accelerationRate = 1.5f;
    float brakingRate = 4.0f;
    float rollingResistance = 0.1f;

    engine::Ref<Track> track;
    // The wagons it pulls, each kept at the distance along the track it had when the train started.
    std::vector<engine::Ref<engine::Object>> wagons;

    // Fittings the player input works.
    bool externalLights = false;
    bool internalLights = false;
    // Cabin left, cabin right, passenger left, passenger right.
    std::array<bool, 4> doorsOpen{};
    engine::Signal onHonk;
    engine::Signal onBell;

    // Signed speed along the track (positive forward) and where the locomotive stands on it.
    float Speed() const { return speed_; }
    float DistanceAlongTrack() const { return distance_; }
    // Puts the train at rest.
    void Stop() { speed_ = 0.0f; }

    void OnStart() override;
    void OnPhysicsTick() override;

    // Engines on when off and off when on.
    void ToggleEngines() { enginesOn = !enginesOn; }

    static void RegisterOperations(engine::Operations<LocomotiveController>& ops);

  private:
    struct Pose {
        engine::Vec3 position;
        engine::Quat rotation;
    };
    struct Rider {
        engine::Ref<engine::Object> object;
        std::size_t car;  // 0 the locomotive, i + 1 wagon i
    };

    // Each wagon's distance behind the locomotive along the track, as it stands now.
    void MeasureGaps();
    float AimedSpeed() const;
    float AutomaticBrake(float aimed) const;
    void UpdateSpeed(float dt);
    // Moves the locomotive and its wagons on by `distance`; the cars' poses before and after.
    void Advance(float distance, std::vector<Pose>& before, std::vector<Pose>& after);
    engine::Object* Car(std::size_t index) const;
    // The bodies standing on a car: dynamic rigid bodies whose downward look meets a car first.
    std::vector<Rider> FindRiders() const;

    float speed_ = 0.0f;
    float distance_ = 0.0f;
    // Per wagon: how far behind the locomotive it runs along the track.
    std::vector<float> gaps_;
};

}  // namespace railway
