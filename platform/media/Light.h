#pragma once
// A light source; the game changes only its shadow mode, colour and intensity.

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/media/LightShadows.h"

namespace engine {

class Light : public Component {
  public:
    LightShadows shadows = LightShadows::None;
    Rgba color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
};

}  // namespace engine
