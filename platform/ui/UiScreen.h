#pragma once
// The screen that screen-space canvases are laid out on, in screen units (pixels), origin at the
// bottom-left, y up. Whoever changes the resolution writes `size`; layout reads it on every query.

#include "platform/core/EngineService.h"
#include "platform/math/Math.h"

namespace engine {

class World;

class UiScreen : public EngineService {
  public:
    static constexpr Vec2 kDefaultSize{1920.0f, 1080.0f};

    explicit UiScreen(World& /*world*/) {}

    Vec2 size = kDefaultSize;

    // The screen size of `world`, or the default size when nothing has set one. Never creates the
    // service, so it is safe to call while the world walks its services.
    static Vec2 SizeOf(const World& world);
};

}  // namespace engine
