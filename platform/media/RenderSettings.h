#pragma once
// The world's scene-wide look: fog and ambient light. Plain settings that the renderer (and tests)
// read back as the game left them.

#include "platform/core/EngineService.h"
#include "platform/math/Math.h"
#include "platform/media/FogMode.h"

namespace engine {

class World;

class RenderSettings : public EngineService {
  public:
    explicit RenderSettings(World& /*world*/) {}

    bool fog = false;
    Rgba fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Rgba ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
};

}  // namespace engine
