#pragma once
// The detection meter: how close the most suspicious character is to noticing the player. Every
// character that has not yet noticed the player raises the shared amount to its own suspicion; the
// meter sinks by one unit a second of its own, and shows the amount as the bar's fill and the eye's
// opacity (a third of the amount each, so that the default suspicion of 3 fills it).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

namespace BraskFPS {

class VisionUI : public engine::Component {
  public:
    // Shared by every character and every meter.
    static float visionAmount;

    // The filled bar.
    engine::Ref<engine::Image> image;
    // The eye icon.
    engine::Ref<engine::Image> eye;

    void OnTick() override;
};

}  // namespace BraskFPS
