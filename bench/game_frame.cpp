// The railway's whole frame (logic and physics) with the scripted player fighting: the opening
// skipped, the view on a soldier and the trigger held, while soldiers, zombies, the spider, the
// train and the hazards all run.

#include "content/BuildList.h"
#include "content/SceneNames.h"
#include "platform/core/ClassWideState.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "train/ContainerAnimation.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr float kFrame = 0.02f;

void BM_RailwayFrameWhileFighting(benchmark::State& state) {
    engine::ClassWideState::ResetAll();
    engine::Files::SetDataFolder(std::filesystem::temp_directory_path() / "longrail-bench-game");
    engine::Random::Seed(7);
    engine::LogCapture quiet;
    engine::World world{engine::WorldDef::Defaults()};
    content::AddBuildList(world);
    world.LoadSceneNow(content::SceneNames::kGameplay);
    world.Step(kFrame);
    if (auto* opening = world.FindFirst<ContainerAnimation>()) {
        opening->SkipThis();
    }
    engine::Input& input = world.Service<engine::Input>();
    input.SetMouseButton(0, true);
    engine::Object* camera = world.FindWithTag("MainCamera");
    engine::Object* soldier = world.FindByName("Raider");
    for (auto _ : state) {
        if (camera != nullptr && soldier != nullptr) {
            camera->LookAt(soldier->Position());
        }
        world.Step(kFrame);
        quiet.Clear();
    }
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
BENCHMARK(BM_RailwayFrameWhileFighting)->Unit(benchmark::kMicrosecond);

}  // namespace
