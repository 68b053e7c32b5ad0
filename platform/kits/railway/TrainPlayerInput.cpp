/*
 * Translates key states into writes to the locomotive's public fields once per frame; the
 * locomotive acts on throttle, brake and top speed in its own physics tick. Held keys work the
 * throttle and the brake, while the other keys act once per press.
 */
#include "platform/kits/railway/TrainPlayerInput.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/railway/LocomotiveController.h"

#include <algorithm>

namespace railway {

void TrainPlayerInput::OnCreate() {
    if (locomotive == nullptr) {
        locomotive = GetObject().GetComponent<LocomotiveController>();
    }
}

void TrainPlayerInput::OnTick() {
    LocomotiveController* train = locomotive.Get();
    if (train == nullptr) {
        return;
    }
    // Shared by all instances and bound by reference, so choosing the bindings copies nothing.
    static const TrainInputSettings kDefaults;
    const TrainInputSettings& keys = inputSettings != nullptr ? *inputSettings : kDefaults;
    const engine::Input& input = GetWorld().Service<engine::Input>();
    const float dt = GetWorld().GetTime().deltaTime;

    if (input.GetKeyDown(keys.toggleEngine)) {
        train->ToggleEngines();
    }
    if (input.GetKey(keys.forward)) {
        // The throttle stays where it is when the key is released. At a rate of 0.5 it takes two
        // seconds from 0 to full, whatever the frame rate.
        train->acceleration = std::min(1.0f, train->acceleration + throttleRate * dt);
    }
    if (input.GetKey(keys.reverse)) {
        train->acceleration = std::max(-1.0f, train->acceleration - throttleRate * dt);
    }
    if (input.GetKeyDown(keys.increaseSpeed)) {
        train->maxSpeed += keys.speedIncreaseAmount;
    }
    if (input.GetKeyDown(keys.decreaseSpeed)) {
        // Stops at 0 because a negative top speed would turn the aimed speed round. From 20 in
        // steps of 5, the fourth press reaches 0 and a fifth changes nothing.
        train->maxSpeed = std::max(0.0f, train->maxSpeed - keys.speedIncreaseAmount);
    }
    if (input.GetKeyDown(keys.toggleEmergencyBrakes)) {
        train->emergencyBrakes = !train->emergencyBrakes;
    }
    // Automatic brakes leave the brake to the locomotive; the emergency brakes still hold.
    if (!train->automaticBrakes) {
        // Written on every tick, so letting go of the key releases the brake, and a value set
        // elsewhere lasts only until the next tick.
        train->brake = input.GetKey(keys.brakes) ? 1.0f : 0.0f;
    }
    if (input.GetKeyDown(keys.lights)) {
        train->externalLights = !train->externalLights;
    }
    if (input.GetKeyDown(keys.internalLights)) {
        train->internalLights = !train->internalLights;
    }
    if (input.GetKeyDown(keys.honk)) {
        train->onHonk.Invoke();
    }
    if (input.GetKeyDown(keys.bell)) {
        train->onBell.Invoke();
    }
    // The order must match that of doorsOpen, whose size bounds the loop below: a door added there
    // needs a key here.
    const engine::KeyCode doors[] = {keys.cabinLeftDoor, keys.cabinRightDoor, keys.passengerLeftDoor,
                                     keys.passengerRightDoor};
    for (std::size_t i = 0; i < train->doorsOpen.size(); ++i) {
        if (input.GetKeyDown(doors[i])) {
            train->doorsOpen[i] = !train->doorsOpen[i];
        }
    }
    // The shorter list decides: with three keys and two events, the third key does nothing.
    const std::size_t events = std::min(keys.customEventTriggers.size(), customEvents.size());
    for (std::size_t i = 0; i < events; ++i) {
        if (input.GetKeyDown(keys.customEventTriggers[i])) {
            customEvents[i].Invoke();
        }
    }
}

}  // namespace railway
