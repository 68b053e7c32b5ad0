// Ray casts, sphere overlaps and fixed steps among static colliders. The colliders keep the same
// density as their number grows, so a query meets about the same few colliders at 1,000 and
// 10,000: its cost should stay at a few microseconds and grow far slower than the collider count.
// A step should cost what moved, not how many colliders there are.

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::Vec3;

constexpr float kSpacing = 4.0f;

// A square field of crates and barrels on a grid, one collider per cell, slightly jittered.
struct Field {
    explicit Field(int count) {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        extent = static_cast<float>(side) * kSpacing;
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
        std::uniform_real_distribution<float> across(0.0f, extent);
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
        for (int i = 0; i < 1024; ++i) {
            const float a = angle(random);
            rays.push_back({{across(random), 0.0f, across(random)}, {std::cos(a), 0.0f, std::sin(a)}});
            centres.push_back({across(random), 0.0f, across(random)});
        }
        engine::Physics::Raycast(world, rays[0]);  // first query builds the mirror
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

void BM_Raycast(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        auto hit = engine::Physics::Raycast(field.world, field.rays[i++ & 1023], 20.0f);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Arg(1000)->Arg(10000);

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
    Field field(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        auto colliders = engine::Physics::OverlapSphere(field.world, field.centres[i++ & 1023], 5.0f);
        found += colliders.size();
        benchmark::DoNotOptimize(colliders);
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Arg(1000)->Arg(10000);

// A frame with one fixed step among static colliders and nothing moving: the step visits only
// what moved, so this should cost about the same at 1,000 and 10,000.
void BM_FixedStepStaticField(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    field.Settle();
    for (auto _ : state) {
        field.world.Step(0.02f);
    }
}
BENCHMARK(BM_FixedStepStaticField)->Arg(1000)->Arg(10000);

// The same, with ten of the props shuffled back and forth by game code every frame: the step's
// cost should follow those ten, again about the same at 1,000 and 10,000.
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
BENCHMARK(BM_FixedStepTenMovers)->Arg(1000)->Arg(10000);

}  // namespace
