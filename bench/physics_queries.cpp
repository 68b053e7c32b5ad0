// Ray casts, sphere overlaps and fixed steps among static colliders, and what a scene load of
// them costs. The colliders keep the same density as their number grows, so a query meets about
// the same few colliders at 1,000 and 100,000: its cost should stay at a few microseconds and grow
// far slower than the collider count. A step should cost what moved, not how many colliders there
// are, from the very first step after the scene loads; the load itself should grow linearly with
// the collider count, and queries should be as fast some frames after the load as right after it.

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::Vec3;

constexpr float kSpacing = 4.0f;

// A square field of crates and barrels on a grid, one collider per cell, slightly jittered, built
// as a scene of the build list so that it loads the way a level does.
void BuildField(engine::World& world, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-1.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        engine::Object& o = world.CreateObject("prop");
        o.SetPosition({static_cast<float>(i % side) * kSpacing + jitter(random), jitter(random),
                       static_cast<float>(i / side) * kSpacing + jitter(random)});
        if (i % 3 == 0) {
            o.AddComponent<engine::SphereCollider>()->radius = 0.6f;
        } else {
            o.AddComponent<engine::BoxCollider>()->size = Vec3(1.2f);
        }
    }
}

float FieldExtent(int count) { return std::ceil(std::sqrt(static_cast<float>(count))) * kSpacing; }

void AddFieldScene(engine::World& world, int count) {
    world.AddScene("field", [count](engine::World& w) { BuildField(w, count); });
}

struct Field {
    // Loads the field and runs `frames` frames after the load before anything is measured.
    explicit Field(int count, int frames = 0) : extent(FieldExtent(count)) {
        AddFieldScene(world, count);
        world.LoadSceneNow(0);
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(0.0f, extent);
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
        for (int i = 0; i < 1024; ++i) {
            const float a = angle(random);
            rays.push_back({{across(random), 0.0f, across(random)}, {std::cos(a), 0.0f, std::sin(a)}});
            centres.push_back({across(random), 0.0f, across(random)});
        }
        engine::Physics::Raycast(world, rays[0]);  // the first query brings the mirror up to date
        world.Run(frames, 0.02f);
        for (int i = 0; i < count; i += std::max(1, count / kMovers)) {
            movers.push_back(world.AllObjects()[static_cast<std::size_t>(i)]);
        }
        movers.resize(std::min<std::size_t>(movers.size(), kMovers));
    }
    // Steps the frames that start every object's components, so that timed steps are steady ones.
    void Settle() { world.Run(2, 0.02f); }

    static constexpr int kMovers = 10;
    engine::World world;
    float extent = 0.0f;
    std::vector<engine::Object*> movers;
    std::vector<engine::Ray> rays;
    std::vector<Vec3> centres;
};

// Queries right after the load, and ten frames later: the second should be no slower.
void QueryArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"colliders", "frames"})->ArgsProduct({{1000, 10000, 100000}, {0, 10}});
}

void BM_Raycast(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        auto hit = engine::Physics::Raycast(field.world, field.rays[i++ & 1023], 20.0f);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Apply(QueryArgs);

// An endless ray: Bullet walks every cell along the whole line, however near the first hit is,
// so this one grows with the field's width (the square root of the count).
void BM_RaycastUnlimited(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Physics::Raycast(field.world, field.rays[i++ & 1023]));
    }
}
BENCHMARK(BM_RaycastUnlimited)->Arg(1000)->Arg(10000);

void BM_OverlapSphere(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        auto colliders = engine::Physics::OverlapSphere(field.world, field.centres[i++ & 1023], 5.0f);
        found += colliders.size();
        benchmark::DoNotOptimize(colliders);
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Apply(QueryArgs);

// A frame with one fixed step among static colliders and nothing moving: the step visits only
// what moved, so this should cost about the same at 1,000, 10,000 and 100,000.
void BM_FixedStepStaticField(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    field.Settle();
    for (auto _ : state) {
        field.world.Step(0.02f);
    }
}
BENCHMARK(BM_FixedStepStaticField)->Arg(1000)->Arg(10000)->Arg(100000);

// The same, with ten of the props shuffled back and forth by game code every frame: the step's
// cost should follow those ten, again about the same at every count.
void BM_FixedStepTenMovers(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    field.Settle();
    float sign = 1.0f;
    for (auto _ : state) {
        for (engine::Object* o : field.movers) {
            o->Translate({0.3f * sign, 0.0f, 0.0f});
        }
        sign = -sign;
        field.world.Step(0.02f);
    }
    state.counters["movers"] = static_cast<double>(field.movers.size());
}
BENCHMARK(BM_FixedStepTenMovers)->Arg(1000)->Arg(10000)->Arg(100000);

// Loading the field as a scene, up to the first query: the mirror is complete and ready to step.
// The time per collider should stay flat as the count grows.
void BM_SceneLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        AddFieldScene(*world, count);
        state.ResumeTiming();
        world->LoadSceneNow(0);
        benchmark::DoNotOptimize(engine::Physics::Raycast(*world, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}));
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["per collider"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneLoad)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first fixed steps right after a scene load, with nothing moving: the time is the slowest of
// them, the counters the first, the second and the slowest of the rest, in milliseconds.
void BM_FixedStepsAfterLoad(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kSteps = 10;
    const int count = static_cast<int>(state.range(0));
    double first = 0.0;
    double second = 0.0;
    double rest = 0.0;
    for (auto _ : state) {
        auto world = std::make_unique<engine::World>();
        AddFieldScene(*world, count);
        world->LoadSceneNow(0);
        engine::Physics& physics = world->Service<engine::Physics>();
        double worst = 0.0;
        double worstLater = 0.0;
        for (int i = 0; i < kSteps; ++i) {
            const auto start = Clock::now();
            physics.FixedStep(*world, 0.02f);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            worst = std::max(worst, ms);
            if (i == 0) {
                first += ms;
            } else if (i == 1) {
                second += ms;
            } else {
                worstLater = std::max(worstLater, ms);
            }
        }
        rest += worstLater;
        state.SetIterationTime(worst / 1000.0);
        world.reset();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["1st ms"] = first / n;
    state.counters["2nd ms"] = second / n;
    state.counters["3rd-10th worst ms"] = rest / n;
}
// A few loads each: a step is short, but each load is not.
BENCHMARK(BM_FixedStepsAfterLoad)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
