#pragma once
// The railway kit's keyboard bindings for driving a train (a data asset, not a component): the keys
// its player input reads, with the kit's default layout.

#include "platform/input/KeyCode.h"

#include <vector>

namespace railway {

struct TrainInputSettings {
    engine::KeyCode toggleEngine = engine::KeyCode::E;
    engine::KeyCode forward = engine::KeyCode::W;
    engine::KeyCode reverse = engine::KeyCode::S;
    engine::KeyCode increaseSpeed = engine::KeyCode::PageUp;
    engine::KeyCode decreaseSpeed = engine::KeyCode::PageDown;
    // Units per second the maximum speed changes by per press of the speed keys.
    float speedIncreaseAmount = 5.0f;
    engine::KeyCode brakes = engine::KeyCode::Space;
    engine::KeyCode toggleEmergencyBrakes = engine::KeyCode::LeftControl;
    engine::KeyCode lights = engine::KeyCode::L;
    engine::KeyCode internalLights = engine::KeyCode::I;
    engine::KeyCode honk = engine::KeyCode::H;
    engine::KeyCode bell = engine::KeyCode::B;
    engine::KeyCode cabinLeftDoor = engine::KeyCode::Alpha1;
    engine::KeyCode cabinRightDoor = engine::KeyCode::Alpha2;
    engine::KeyCode passengerLeftDoor = engine::KeyCode::Alpha3;
    engine::KeyCode passengerRightDoor = engine::KeyCode::Alpha4;
    // Keys for the designer's own events; each raises the player input's event of the same index.
    std::vector<engine::KeyCode> customEventTriggers;
};

}  // namespace railway
