// One frame with the pointer resting over a filled inventory-like grid: n × n cells, each with an
// item icon on it, on a screen-space canvas. The pointer hit test should grow with what lies under
// the pointer, not with the number of elements on the canvas.

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <benchmark/benchmark.h>

namespace {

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

void BM_PointerFrameOverGrid(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    constexpr float kCell = 10.0f;
    engine::World world;
    world.Service<engine::EventSystem>();
    engine::Input& input = world.Service<engine::Input>();
    engine::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Object& grid = Widget(world, canvas, {0, 0}, kCell * static_cast<float>(side));
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            engine::Object& cell =
                Widget(world, grid, {kCell * static_cast<float>(x), kCell * static_cast<float>(y)}, kCell);
            Widget(world, cell, {1, 1}, kCell - 2);
        }
    }
    const float middle = kCell * static_cast<float>(side) / 2.0f + kCell / 2.0f;
    input.SetPointerPosition({middle, middle});
    world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
    state.counters["elements"] = static_cast<double>(2 * side * side + 1);
    state.SetComplexityN(2 * side * side + 1);
}
BENCHMARK(BM_PointerFrameOverGrid)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
