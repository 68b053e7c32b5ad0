#pragma once
// The screen that screen-space canvases are laid out on, in screen units (pixels), origin at the
// bottom-left, y up. It starts at the world definition's screen; whoever changes the resolution
// writes `size`; layout reads it on every query.

#include "platform/core/EngineService.h"
#include "platform/math/Math.h"

namespace engine {

class World;

class UiScreen : public EngineService {
  public:
    explicit UiScreen(World& world);

    Vec2 size;

    // The screen size of `world`, or its definition's when nothing has set one. Never creates the
    // service, so it is safe to call while the world walks its services.
    static Vec2 SizeOf(const World& world);

  private:
    static Vec2 DefinedSize(const World& world);
};

}  // namespace engine
