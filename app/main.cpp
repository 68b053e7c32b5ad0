// longrail: the game logic, played headless.

#include "app/EngineDemo.h"
#include "app/EquipmentDemo.h"
#include "app/InventoryDemo.h"
#include "app/SaveDemo.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "platform/core/ClassWideState.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#ifndef LONGRAIL_DEFAULT_SCENARIO
#define LONGRAIL_DEFAULT_SCENARIO "content/scenarios/journey.json"
#endif

int main(int argc, char** argv) {
    CLI::App app{"Longrail: a train survival shooter's game logic, played headless"};
    std::string dataFolder;
    app.add_option("--data", dataFolder, "Persistent data folder (default: the user's data directory)");
    app.require_subcommand(1);

    int frames = 180;
    CLI::App* demo =
        app.add_subcommand("demo", "Play the scripted engine, inventory, equipment and save demos");
    demo->add_option("--frames", frames, "Frames of the engine scene to run")->check(CLI::Range(1, 1000000));

    std::string scenarioFile = LONGRAIL_DEFAULT_SCENARIO;
    std::optional<std::uint32_t> seed;
    std::string recordFile;
    CLI::App* play = app.add_subcommand("play", "Play the game headless with a scripted player");
    play->add_option("--scenario", scenarioFile, "Scenario file (JSON) to play")->capture_default_str();
    play->add_option("--seed", seed, "Seed of the game's randomness (default: the scenario's own)");
    play->add_option("--record", recordFile, "Write every frame's state fingerprint to this file");

    CLI11_PARSE(app, argc, argv);
    const std::filesystem::path folder =
        dataFolder.empty() ? engine::Files::DefaultDataFolder() : std::filesystem::path(dataFolder);
    // Every run starts from the class-wide state of a fresh program, in the chosen folder.
    auto fresh = [&folder] {
        engine::ClassWideState::ResetAll();
        engine::Files::SetDataFolder(folder);
        engine::Prefs::Reload();
    };

    if (demo->parsed()) {
        fresh();
        app::RunEngineDemo(frames);
        fresh();
        app::RunInventoryDemo();
        fresh();
        app::RunLootDemo();
        fresh();
        app::RunEquipmentDemo();
        fresh();
        app::RunSaveDemo();
        return 0;
    }
    fresh();
    const std::optional<app::Scenario> scenario = app::Scenario::Load(scenarioFile);
    if (!scenario) {
        return 2;
    }
    const app::PlayResult result = app::ScenarioRunner::Play(*scenario, seed, &std::cout);
    if (!recordFile.empty() && !app::ScenarioRunner::WriteRecord(result, scenario->frame, recordFile)) {
        return 2;
    }
    return result.Passed() ? 0 : 1;
}
