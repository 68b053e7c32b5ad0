#pragma once
// Development-view drawing: lines the game asks to see for one frame (rays, sight lines). They have
// no effect on play; a development view or a test reads back the lines of the latest frame.

#include "platform/core/EngineService.h"
#include "platform/math/Math.h"

#include <vector>

namespace engine {

class World;

class DebugDraw : public EngineService {
  public:
    struct Line {
        Vec3 start{0.0f};
        Vec3 end{0.0f};
        Rgba colour{1.0f, 1.0f, 1.0f, 1.0f};
    };

    explicit DebugDraw(World& world);

    // A line shown until the next frame starts.
    void DrawLine(Vec3 start, Vec3 end, Rgba colour = {1.0f, 1.0f, 1.0f, 1.0f});
    // A line from `start` along `direction`, as long as `direction` is.
    void DrawRay(Vec3 start, Vec3 direction, Rgba colour = {1.0f, 1.0f, 1.0f, 1.0f});

    // The lines drawn since the current (or, between frames, the latest) frame began.
    const std::vector<Line>& Lines() const { return lines_; }

    void BeginFrame(World& world) override;

  private:
    std::vector<Line> lines_;
};

}  // namespace engine
