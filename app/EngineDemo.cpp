/*
 * Builds a world of three scenes, runs it for a given number of frames and tells what happens
 * through the log. Scene 0 makes a persistent object with a watcher and asks for scene 1, which
 * waits in a sequence and then asks for scene 2, where a lamp blinks until a delayed call destroys
 * it. Scenes ask for each other by index, so the AddScene calls must keep their order.
 */
#include "app/EngineDemo.h"

#include "platform/core/Engine.h"

#include <cstdio>
#include <string>

namespace app {

namespace {

std::string Fixed2(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Seconds(const engine::World& world) { return Fixed2(world.GetTime().time); }

// Stands in for the loading screen: waits, then loads the gameplay scene.
class LoadingScreen : public engine::Component {
  public:
    float delay = 1.0f;
    int nextScene = 2;

    void OnStart() override { StartSequence(LoadAfterDelay()); }

  private:
    engine::Sequence LoadAfterDelay() {
        engine::Log::Write("[" + Seconds(GetWorld()) + "] Loading screen waits " + Fixed2(delay) + " s");
        co_await engine::WaitSeconds{delay};
        engine::Log::Write("[" + Seconds(GetWorld()) + "] Loading scene " + std::to_string(nextScene));
        GetWorld().LoadScene(nextScene);
    }
};

// Survives scene loads and reports each scene it sees.
class SceneWatcher : public engine::Component {
  public:
    // No scene has index -1, so the first tick reports the scene that is active then.
    int lastScene = -1;
    void OnTick() override {
        if (GetWorld().ActiveSceneIndex() != lastScene) {
            lastScene = GetWorld().ActiveSceneIndex();
            engine::Log::Write("[" + Seconds(GetWorld()) + "] Now in scene '" + GetWorld().ActiveSceneName() +
                               "'");
        }
    }
};

// A lamp that blinks twice and is then removed.
class Lamp : public engine::Component {
  public:
    void OnStart() override {
        StartSequence(Blink());
        // Runs beside the blink, whose last line comes at 0.75 s and whose last wait ends at 1 s,
        // so the removal comes after it has finished.
        Invoke("Remove", 1.5f);
    }
    void Remove() {
        engine::Log::Write("[" + Seconds(GetWorld()) + "] Lamp removed");
        GetWorld().Destroy(GetObject());
    }
    // Invoke finds its method by text, so this name must match the one given in OnStart.
    static void RegisterOperations(engine::Operations<Lamp>& ops) { ops.Add("Remove", &Lamp::Remove); }

  private:
    engine::Sequence Blink() {
        for (int i = 0; i < 2; ++i) {
            engine::Log::Write("[" + Seconds(GetWorld()) + "] Lamp on");
            co_await engine::WaitSeconds{0.25f};
            engine::Log::Write("[" + Seconds(GetWorld()) + "] Lamp off");
            co_await engine::WaitSeconds{0.25f};
        }
    }
};

}  // namespace

void RunEngineDemo(int frames) {
    engine::World world(engine::WorldDef::Defaults());
    world.AddScene("MainMenu", [](engine::World& w) {
        engine::Object& rig = w.CreateObject("Player");
        rig.SetPersistent(true);
        rig.AddComponent<SceneWatcher>();
        w.LoadScene(1);
    });
    world.AddScene("Loading",
                   [](engine::World& w) { w.CreateObject("Loading").AddComponent<LoadingScreen>(); });
    world.AddScene("Gameplay", [](engine::World& w) { w.CreateObject("Lamp").AddComponent<Lamp>(); });

    engine::Log::Write("Engine demo: " + std::to_string(frames) + " frames at 60 per second");
    world.LoadSceneNow(0);
    // At 60 frames a second the 1 s loading wait takes about 60 frames and the lamp's 1.5 s about
    // 90, so a run of fewer than about 150 frames ends with the lamp still there.
    world.Run(frames, 1.0f / 60.0f);
    engine::Log::Write("[" + Seconds(world) + "] Objects left: " + std::to_string(world.AllObjects().size()) +
                       " (persistent player rig included)");
}

}  // namespace app
