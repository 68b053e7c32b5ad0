#pragma once
// The minimap camera: looks straight down and turns with the local yaw of a follow point, which it
// carries through two frames (read into CurrentRotationOther, then into CurrentRotaion, then shown).
// The camera's position is left alone.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {
class Object;
}

class cameraControllerMiniMap : public engine::Component {
  public:
    // Euler angles, degrees, given to the camera each frame; from the second frame on the pitch is
    // 90 and the yaw the follow point's. The roll stays the designer's.
    engine::Vec3 CurrentRotaion{0.0f};
    // Holds the follow point's yaw for a frame; only y is used.
    engine::Vec3 CurrentRotationOther{0.0f};
    engine::Ref<engine::Object> FollowPoint;

    void OnTick() override;
};
