// Soldiers around the player among 2,000 static colliders, at 30, 100 and 300 soldiers: the cost per
// frame of their vision (a look-around every 0.1 s each, the rest of the frames a distance and two
// timers), of their target choice, of a cover search by every soldier at once (the most one frame
// can ask, as when every soldier notices the player at the same look-around), and of whole frames
// with the soldiers fighting. The soldiers are the default game's, spread over the 100 units around
// the player, so each sees a few dozen others within its 30-unit range; half the 60 cover points
// stand behind a crate as seen from the player. Vision frames are averaged over many frames,
// look-around frames and quiet ones together, as a player feels them; 300 soldiers should stay under
// 2 ms a frame.

#include "content/GameLayers.h"
#include "content/SoldierTemplate.h"
#include "npc/CoverList.h"
#include "npc/NPCVision.h"
#include "platform/core/ClassWideState.h"
#include "platform/core/Engine.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using engine::Vec3;

constexpr float kFrame = 0.02f;
constexpr int kStatics = 2000;
constexpr int kCoverPoints = 60;
// The field of statics is this wide; soldiers and cover points stand between 5 and 100 units from the
// player, evenly over that ring.
constexpr float kFieldHalfWidth = 200.0f;
constexpr float kNearest = 5.0f;
constexpr float kFarthest = 100.0f;

struct Battlefield {
    explicit Battlefield(int soldiers, bool fighting) {
        engine::ClassWideState::ResetAll();
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-kFieldHalfWidth, kFieldHalfWidth);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        engine::Object& floor = world.CreateObject("Floor");
        floor.SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>()->size = {2.0f * kFieldHalfWidth, 1.0f,
                                                           2.0f * kFieldHalfWidth};
        for (int i = 0; i < kStatics; ++i) {
            Vec3 at{across(random), 0.0f, across(random)};
            if (engine::Length(at) < kNearest) {
                at.x += 2.0f * kNearest;
            }
            engine::Object& prop = world.CreateObject("Crate");
            prop.SetPosition(at + Vec3{0.0f, 0.6f, 0.0f});
            prop.AddComponent<engine::BoxCollider>()->size = {1.2f, 1.2f, 1.2f};
        }
        Player();
        const engine::Object& soldierTemplate = content::SoldierTemplate::Create(world);
        const engine::Object& pointTemplate = content::SoldierTemplate::CreateCoverPoint(world);
        // Half the cover points stand behind a crate as seen from the player, half in the open.
        for (int i = 0; i < kCoverPoints; ++i) {
            const Vec3 at = Ring(random, unit);
            world.Instantiate(pointTemplate, at, engine::kIdentity);
            if (i % 2 == 0) {
                engine::Object& crate = world.CreateObject("Cover Crate");
                crate.SetPosition(at - engine::Normalized(at) * 1.0f + Vec3{0.0f, 0.6f, 0.0f});
                crate.AddComponent<engine::BoxCollider>()->size = {1.5f, 1.2f, 1.5f};
            }
        }
        registry = world.CreateObject("Covers").AddComponent<BraskFPS::CoverList>();
        for (int i = 0; i < soldiers; ++i) {
            const Vec3 at = Ring(random, unit);
            engine::Object& body =
                world.Instantiate(soldierTemplate, at, engine::LookRotation(engine::Normalized(-at)));
            auto* soldier = body.GetComponent<shooter::SoldierNPC>();
            soldier->SetEnabled(fighting);
            soldierList.push_back(soldier);
            visions.push_back(body.GetComponentInChildren<BraskFPS::NPCVision>());
        }
        // Starts everything and runs a second's worth, so that every vision has looked around.
        world.Run(50, kFrame);
    }

    static Vec3 Ring(std::mt19937& random, std::uniform_real_distribution<float>& unit) {
        const float a = unit(random) * 6.2831853f;
        const float r = kNearest + (kFarthest - kNearest) * std::sqrt(unit(random));
        return {r * std::cos(a), 0.0f, r * std::sin(a)};
    }

    void Player() {
        content::GameLayers::Name();
        engine::Object& body = world.CreateObject("Player");
        body.SetTag("Player");
        body.SetLayer(content::GameLayers::kPlayer);
        body.SetPosition({0.0f, 1.0f, 0.0f});
        auto* capsule = body.AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 2.0f;
        auto* rb = body.AddComponent<engine::Rigidbody>();
        rb->isKinematic = true;
        stats = body.AddComponent<shooter::PlayerStats>();
        stats->isInvulnerable = true;
        stats->useConsumeSystem = false;
        camera = &world.CreateObject("Main Camera", &body);
        camera->SetTag("MainCamera");
        camera->SetLocalPosition({0.0f, 0.7f, 0.0f});
        auto* head = camera->AddComponent<engine::SphereCollider>();
        head->radius = 0.2f;
        head->isTrigger = true;
    }

    engine::World world;
    engine::Object* camera = nullptr;
    shooter::PlayerStats* stats = nullptr;
    BraskFPS::CoverList* registry = nullptr;
    std::vector<shooter::SoldierNPC*> soldierList;
    std::vector<BraskFPS::NPCVision*> visions;
};

// Whole frames with the soldiers' own behaviour switched off: what their vision costs, with the
// engine's frame around it (see the baseline below).
void BM_VisionFrame(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        field.world.Step(kFrame);
    }
}
BENCHMARK(BM_VisionFrame)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The same scene with the visions switched off too: the engine's own share of those frames.
void BM_VisionFrameBaseline(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)), false);
    for (BraskFPS::NPCVision* v : field.visions) {
        v->SetEnabled(false);
    }
    for (auto _ : state) {
        field.world.Step(kFrame);
    }
}
BENCHMARK(BM_VisionFrameBaseline)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// Every soldier asks its vision for the nearest visible target once.
void BM_TargetChoice(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        for (const BraskFPS::NPCVision* v : field.visions) {
            benchmark::DoNotOptimize(v->SelectBestTarget(true));
        }
    }
}
BENCHMARK(BM_TargetChoice)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// Every soldier looks for cover from the player at once, the most a frame can ask.
void BM_CoverSearch(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)), false);
    const Vec3 enemy = field.camera->Position();
    for (auto _ : state) {
        for (const shooter::SoldierNPC* s : field.soldierList) {
            benchmark::DoNotOptimize(field.registry->FindClosestCover(s->GetObject().Position(), enemy));
        }
    }
}
BENCHMARK(BM_CoverSearch)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// Whole frames of soldiers who have noticed the player: vision, target choice, cover, aiming, fire.
void BM_SoldiersFighting(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)), true);
    for (BraskFPS::NPCVision* v : field.visions) {
        v->playerDetected = true;
    }
    field.world.Run(50, kFrame);
    for (auto _ : state) {
        field.world.Step(kFrame);
    }
}
BENCHMARK(BM_SoldiersFighting)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
