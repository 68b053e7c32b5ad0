#pragma once
// A post-processing volume: while enabled it lays its profile over the camera's image. The game
// swaps its profile (normal, blurred, underwater) and switches it on and off.

#include "platform/core/Component.h"
#include "platform/media/PostProcessProfile.h"

namespace engine {

class World;

class PostProcessVolume : public Component {
  public:
    PostProcessProfilePtr profile;
    bool isGlobal = true;
    float weight = 1.0f;
    // Among overlapping volumes the highest priority wins.
    float priority = 0.0f;

    // The profile the camera shows now: that of the enabled global volume with a profile and a
    // weight above 0 that has the highest priority (the first created among equals); none if no
    // volume qualifies.
    static PostProcessProfilePtr InForce(const World& world);
};

}  // namespace engine
