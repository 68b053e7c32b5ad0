// One frame step of an empty scene and of scenes full of idle objects. Components that override
// no tick hook must add nothing to the frame: the 10,000-object figure should match the empty one.

#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class Idle : public engine::Component {
  public:
    int setting = 0;
};

class Ticking : public engine::Component {
  public:
    int ticks = 0;
    void OnTick() override { ++ticks; }
};

void BM_FrameStepEmpty(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameStepEmpty);

void BM_FrameStepIdleObjects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        world.CreateObject("idle").AddComponent<Idle>();
    }
    world.Step(0.0f);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
BENCHMARK(BM_FrameStepIdleObjects)->Arg(10000);

void BM_FrameStepTickingObjects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        world.CreateObject("ticking").AddComponent<Ticking>();
    }
    world.Step(0.0f);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameStepTickingObjects)->Arg(10000);

// Making a scene's worth of objects and running their first frame (creation, enabling, starts).
void BM_CreateAndStartObjects(benchmark::State& state) {
    for (auto _ : state) {
        engine::World world;
        for (int i = 0; i < state.range(0); ++i) {
            world.CreateObject("ticking").AddComponent<Ticking>();
        }
        world.Step(1.0f / 60.0f);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CreateAndStartObjects)->Arg(1000)->Arg(10000)->Complexity();

// Tearing a scene down, never stepped (every component still waits for its start) or after one
// step; the time should grow with the object count, no faster.
void TearDownScene(benchmark::State& state, bool stepped) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        for (int i = 0; i < state.range(0); ++i) {
            engine::Object& object = world->CreateObject("idle");
            object.AddComponent<Idle>();
            object.AddComponent<Ticking>();
        }
        if (stepped) {
            world->Step(1.0f / 60.0f);
        }
        state.ResumeTiming();
        world.reset();
    }
    state.SetComplexityN(state.range(0));
}

void BM_TearDownNeverStepped(benchmark::State& state) { TearDownScene(state, false); }
BENCHMARK(BM_TearDownNeverStepped)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_TearDownStepped(benchmark::State& state) { TearDownScene(state, true); }
BENCHMARK(BM_TearDownStepped)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

// The first component of a type in a scene of 10,000 objects, as components do when created.
void BM_FindFirstAmongObjects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        world.CreateObject("idle").AddComponent<Idle>();
    }
    world.CreateObject("wanted").AddComponent<Ticking>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.FindFirst<Ticking>());
    }
}
BENCHMARK(BM_FindFirstAmongObjects)->Arg(10000);

}  // namespace
