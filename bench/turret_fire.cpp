// The turret on automatic fire for a long stretch of game time: bullets fly at a wall, strike it
// and the floor and leave impact effects, and a muzzle effect comes every 0.19 s. Every effect
// carries a timed removal, so after any length of fire the scene holds the same few objects and a
// frame costs the same: the figures after 2 s, 1 min and 10 min of fire should match. The second
// argument set to 0 leaves the removal off the effects, to show what it saves.

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "train/BulletTurret.h"
#include "train/DestroyingObjects.h"
#include "train/ManagerTurret.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Range {
    explicit Range(bool effectsRemoveThemselves) {
        Solid("Floor", {0.0f, -0.5f, 0.0f}, {50.0f, 1.0f, 50.0f});
        Solid("Wall", {0.0f, 2.0f, 6.5f}, {20.0f, 4.0f, 1.0f});
        world.CreateObject("ContainerSpaweners");
        engine::Object& fired = world.CreateObject("Bullets");

        engine::Object& impact = world.CreateTemplate("Impact");
        engine::Object& muzzle = world.CreateTemplate("Muzzle");
        if (effectsRemoveThemselves) {
            impact.AddComponent<DestroyingObjects>()->waitingTime = 1.0f;
            muzzle.AddComponent<DestroyingObjects>()->waitingTime = 0.1f;
        }
        engine::Object& bullet = world.CreateTemplate("Bullet");
        bullet.AddComponent<engine::SphereCollider>()->radius = 0.05f;
        // The push sends it off at 14 units a second.
        bullet.AddComponent<engine::Rigidbody>()->mass = 10.0f;
        bullet.AddComponent<BulletTurret>()->EffectDestroy = &impact;

        engine::Object& turret = world.CreateObject("Turret");
        engine::Object& muzzlePoint = world.CreateObject("Muzzle Point", &turret);
        muzzlePoint.SetPosition({0.0f, 1.0f, 0.0f});
        // Slightly down: each bullet strikes the floor four units out, then the wall at six.
        muzzlePoint.SetRotation(engine::Euler(8.0f, 0.0f, 0.0f));
        auto* fire = turret.AddComponent<ManagerTurret>();
        fire->Bullet = &bullet;
        fire->ContainerBullet = &fired;
        fire->Effectpuzzle = &muzzle;
        fire->PositionBullet = &muzzlePoint;
        fire->PositionEffect = &muzzlePoint;

        world.Step(kFrame);
        auto& input = world.Service<engine::Input>();
        input.PressKey(engine::KeyCode::O);
        world.Step(kFrame);
        input.ReleaseKey(engine::KeyCode::O);
    }
    void Solid(const char* name, engine::Vec3 centre, engine::Vec3 size) {
        engine::Object& o = world.CreateObject(name);
        o.SetPosition(centre);
        o.AddComponent<engine::BoxCollider>()->size = size;
    }
    void Fire(float seconds) {
        for (int frames = static_cast<int>(seconds / kFrame); frames > 0; --frames) {
            world.Step(kFrame);
        }
    }

    engine::World world;
};

// Frame cost after range(0) seconds of automatic fire, over the next ten seconds of it; range(1)
// is whether effects remove themselves. The fixed count of frames keeps the fire measured at the
// length asked for. "objects" is the scene's live object count once fire has run that long.
void BM_TurretFire(benchmark::State& state) {
    Range range(state.range(1) != 0);
    range.Fire(static_cast<float>(state.range(0)));
    state.counters["objects"] = static_cast<double>(range.world.ObjectCount());
    for (auto _ : state) {
        range.world.Step(kFrame);
    }
}
BENCHMARK(BM_TurretFire)
    ->ArgsProduct({{2, 60, 600}, {1, 0}})
    ->ArgNames({"fired_s", "removal"})
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
