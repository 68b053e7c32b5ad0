// longrail: the game logic, played headless.

#include "app/EngineDemo.h"
#include "app/EquipmentDemo.h"
#include "app/InventoryDemo.h"
#include "app/SaveDemo.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    CLI::App app{"Longrail: a train survival shooter's game logic, played headless"};
    std::string dataFolder;
    app.add_option("--data", dataFolder, "Persistent data folder (default: the user's data directory)");
    app.require_subcommand(1);

    int frames = 180;
    CLI::App* demo = app.add_subcommand("demo", "Play the headless demo scenario and print its log");
    demo->add_option("--frames", frames, "Frames of the engine scene to run")->check(CLI::Range(1, 1000000));

    CLI11_PARSE(app, argc, argv);
    engine::Files::SetDataFolder(dataFolder.empty() ? engine::Files::DefaultDataFolder()
                                                    : std::filesystem::path(dataFolder));

    if (demo->parsed()) {
        app::RunEngineDemo(frames);
        app::RunInventoryDemo();
        app::RunLootDemo();
        app::RunEquipmentDemo();
        app::RunSaveDemo();
    }
    return 0;
}
