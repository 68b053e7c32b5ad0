#pragma once
// The crosshair's spread: its four parts jump out on the frame of a shot and ease back to rest.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

class ReticleAnimation : public engine::Component {
  public:
    engine::Ref<engine::Image> top;
    engine::Ref<engine::Image> bottom;
    engine::Ref<engine::Image> left;
    engine::Ref<engine::Image> right;
    // Rest offset of each part from the centre.
    float startPosValue = 40.0f;
    // Offset of each part on the frame of a shot.
    float shiftAmount = 60.0f;
    // Designer value kept with the crosshair; the spread does not read it.
    float maxShift = 80.0f;
    // How fast the parts ease back to rest, per second.
    float coolSpeed = 8.0f;
    // Raised by the kit's weapons when they fire; the crosshair clears it once it has spread.
    static bool shot;

    void OnTick() override;
};
