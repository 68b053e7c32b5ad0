#pragma once
// The underwater look of a body of water: the post-processing volume whose profile the water trigger
// on the same object swaps, and the two profiles it swaps between. No behaviour of its own.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/PostProcessProfile.h"

namespace engine {
class PostProcessVolume;
}

class WaterVolumePostProcessing : public engine::Component {
  public:
    engine::Ref<engine::PostProcessVolume> postProcessVolume;
    // In force while the camera is out of the water, and while it is in.
    engine::PostProcessProfilePtr standard;
    engine::PostProcessProfilePtr water;
};
