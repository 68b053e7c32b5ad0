// Ray casts and sphere overlaps among static colliders. The colliders keep the same density as
// their number grows, so a query meets about the same few colliders at 1,000 and 10,000: its cost
// should stay at a few microseconds and grow far slower than the collider count.

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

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
    }
    engine::World world;
    float extent = 0.0f;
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

// A frame with one fixed step among static colliders and nothing moving. The step checks every
// collider against its object once, so this one grows with the count; it is here to show how much.
void BM_FixedStepStaticField(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field.world.Step(0.02f);
    }
}
BENCHMARK(BM_FixedStepStaticField)->Arg(1000)->Arg(10000);

}  // namespace
