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

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#ifndef LONGRAIL_DEFAULT_SCENARIO
// Used unless the build defines another path. Being relative, it is resolved against the working
// directory.
#define LONGRAIL_DEFAULT_SCENARIO "content/scenarios/journey.json"
#endif

namespace {

// An empty data folder of the play's own, removed with everything in it when the play ends.
class PlayFolder {
  public:
    PlayFolder() {
        std::error_code error;
        // The error_code form reports a failure without throwing. Whatever fails here, path_ stays
        // empty, which main takes as the sign to give up.
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (!error) {
            std::string name = (base / "longrail-play-XXXXXX").string();
            // mkdtemp creates the folder and replaces the six X characters in place, so it needs a
            // writable string. The path is kept only on success, so the destructor removes nothing
            // it did not create.
            if (mkdtemp(name.data()) != nullptr) {
                path_ = name;
                return;
            }
        }
        std::cerr << "No data folder for the play: " << (error ? error.message() : std::strerror(errno))
                  << '\n';
    }
    ~PlayFolder() {
        // Errors are dropped because an exception leaving a destructor would end the program.
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    // A copy would delete the folder on its own destruction while the other object still used it.
    PlayFolder(const PlayFolder&) = delete;
    PlayFolder& operator=(const PlayFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Longrail: a train survival shooter's game logic, played headless"};
    std::string dataFolder;
    app.add_option("--data", dataFolder,
                   "Persistent data folder (default: the user's data directory; for play, a fresh one "
                   "of its own, removed afterwards)");
    // Parsing fails unless one subcommand is given, so past the parse a run that is not a demo is
    // a play.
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

    // Returns from main by itself on a bad command line and after printing help.
    CLI11_PARSE(app, argc, argv);
    // A scenario replays the game as a fresh install plays it: saves and the levels' kept contents
    // of an earlier play (or of the player's own game) would change what it meets.
    std::optional<PlayFolder> playFolder;
    // Only a play without --data gets a temporary folder. Its holder is declared outside this
    // block, so the folder lasts until main returns.
    if (play->parsed() && dataFolder.empty()) {
        playFolder.emplace();
        if (playFolder->Path().empty()) {
            return 2;
        }
    }
    const std::filesystem::path folder = playFolder           ? playFolder->Path()
                                         : dataFolder.empty() ? engine::Files::DefaultDataFolder()
                                                              : std::filesystem::path(dataFolder);
    // Every run starts from the class-wide state of a fresh program, in the chosen folder.
    auto fresh = [&folder] {
        engine::ClassWideState::ResetAll();
        engine::Files::SetDataFolder(folder);
        engine::Prefs::Reload();
    };

    if (demo->parsed()) {
        // Repeated before each demo, so that none starts with the class-wide state left by the one
        // before.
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
    // Also sets the data folder that Play reads back and carries across its own resets.
    fresh();
    const std::optional<app::Scenario> scenario = app::Scenario::Load(scenarioFile);
    if (!scenario) {
        return 2;
    }
    const app::PlayResult result = app::ScenarioRunner::Play(*scenario, seed, &std::cout);
    if (!recordFile.empty() && !app::ScenarioRunner::WriteRecord(result, scenario->frame, recordFile)) {
        return 2;
    }
    // Exit codes: 0 when the expectations were met, 1 when the play failed, and 2 when the folder,
    // the scenario or the record could not be had. A record that cannot be written gives 2 even if
    // the play failed.
    return result.Passed() ? 0 : 1;
}
