#include <CLI/CLI.hpp>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Longrail: the game logic, played headless"};
    std::string dataFolder;
    app.add_option("--data", dataFolder, "Persistent data folder (default: the user's data directory)");
    app.require_subcommand(0, 1);
    CLI11_PARSE(app, argc, argv);
    if (!dataFolder.empty()) {
        engine::Files::SetDataFolder(dataFolder);
    }
    engine::Log::Write("Longrail");
    return 0;
}
