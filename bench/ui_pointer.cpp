// One frame with the pointer resting over a filled inventory-like grid: n × n cells, each with an
// item icon on it, on a screen-space canvas. The pointer hit test should grow with what lies under
// the pointer, not with the number of elements on the canvas. Beside it: the same frame with the
// walk over every element that the event system made each frame before its hit grid (the baseline),
// and frames in which one icon moves every frame (the layout never settles: the walk) or every
// tenth frame (a walk, a gathering, then the grid).

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kCell = 10.0f;
constexpr float kFrame = 1.0f / 60.0f;

engine::Object& Widget(engine::World& world, engine::Object& parent, engine::Vec2 lowerLeft, float side) {
    engine::Object& o = world.CreateObject("Widget", &parent);
    auto* rect = o.AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->anchoredPosition = lowerLeft;
    rect->sizeDelta = {side, side};
    o.AddComponent<engine::Image>();
    return o;
}

struct Grid {
    explicit Grid(int side) {
        events = &world.Service<engine::EventSystem>();
        engine::Input& input = world.Service<engine::Input>();
        engine::Object& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::Object& grid = Widget(world, canvas, {0, 0}, kCell * static_cast<float>(side));
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y) {
                engine::Object& cell = Widget(
                    world, grid, {kCell * static_cast<float>(x), kCell * static_cast<float>(y)}, kCell);
                lastIcon = &Widget(world, cell, {1, 1}, kCell - 2)
                                .GetComponent<engine::RectTransform>()
                                ->anchoredPosition;
            }
        }
        const float middle = kCell * static_cast<float>(side) / 2.0f + kCell / 2.0f;
        pointer = {middle, middle};
        input.SetPointerPosition(pointer);
        world.Step(kFrame);
    }
    // Both hit tests must agree, or the figures compare different work.
    bool Agrees() const {
        return events->RaycastAll(pointer) == events->RaycastAllByWalk(pointer) &&
               events->RaycastAll(pointer).size() == 3;
    }

    engine::World world;
    engine::EventSystem* events = nullptr;
    engine::LayoutVec2* lastIcon = nullptr;
    engine::Vec2 pointer{0.0f};
};

void Report(benchmark::State& state, int side) {
    state.counters["elements"] = static_cast<double>(2 * side * side + 1);
    state.SetComplexityN(2 * side * side + 1);
}

void BM_PointerFrameOverGrid(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Grid grid(side);
    if (!grid.Agrees()) {
        state.SkipWithError("the hit grid and the walk disagree");
        return;
    }
    for (auto _ : state) {
        grid.world.Step(kFrame);
    }
    Report(state, side);
}
BENCHMARK(BM_PointerFrameOverGrid)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond)->Complexity();

// The frame as it was: the walk over every canvas, once a frame, on top of the frame's own work.
void BM_PointerFrameOverGridWalkBaseline(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Grid grid(side);
    for (auto _ : state) {
        grid.world.Step(kFrame);
        benchmark::DoNotOptimize(grid.events->RaycastAllByWalk(grid.pointer));
    }
    Report(state, side);
}
BENCHMARK(BM_PointerFrameOverGridWalkBaseline)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// One icon nudged every frame: the layout never settles, so the event system walks every element
// each frame, as it did before its grid.
void BM_PointerFrameOverGridAfterMove(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Grid grid(side);
    float nudge = 0.0f;
    for (auto _ : state) {
        nudge = nudge == 0.0f ? 0.5f : 0.0f;
        *grid.lastIcon = engine::Vec2(1.0f + nudge, 1.0f);
        grid.world.Step(kFrame);
    }
    Report(state, side);
}
BENCHMARK(BM_PointerFrameOverGridAfterMove)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// One icon nudged every tenth frame: a walk in the frame of the change, a gathering in the next,
// the grid in the eight after; the figure is the average frame.
void BM_PointerFrameOverGridMoveEveryTenth(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Grid grid(side);
    float nudge = 0.0f;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 10 == 0) {
            nudge = nudge == 0.0f ? 0.5f : 0.0f;
            *grid.lastIcon = engine::Vec2(1.0f + nudge, 1.0f);
        }
        grid.world.Step(kFrame);
    }
    Report(state, side);
}
BENCHMARK(BM_PointerFrameOverGridMoveEveryTenth)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace
