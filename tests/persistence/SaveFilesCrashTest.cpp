// Saves killed part way: a child process writes a large record over and over and is killed at a
// random moment; whatever the moment, the file is absent, or whole in its old or its new form.

#include "persistence/LevelData.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveJson.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace BkInventory {
namespace {

namespace fs = std::filesystem;

LevelData Scene(int items, float shift) {
    LevelData d;
    for (int i = 0; i < items; ++i) {
        const float f = static_cast<float>(i) + shift;
        d.itemPos.emplace_back(f * 0.37f, 12.25f + shift, -f / 3.0f);
        d.itemRot.emplace_back(0.70710677f, 0.0f, f / static_cast<float>(items), 0.70710677f);
        d.itemName.push_back(i % 2 == 0 ? "Rifle Ammo 7.62" : "Canned Food");
        d.itemStackSize.push_back(1 + i % 60);
    }
    return d;
}

TEST(SaveFilesCrash, AKillAtAnyMomentLeavesNoFileOrAWholeOldOrNewOne) {
    const fs::path previous = engine::Files::DataFolder();
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("longrail-crash-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    engine::Files::SetDataFolder(folder);
    const std::string name = SaveFiles::FileName("Level1", SaveFiles::kItemsLevelData);
    const LevelData oldScene = Scene(4000, 0.0f);
    const LevelData newScene = Scene(4000, 0.5f);
    const std::string oldText = SaveJson::Write(oldScene);
    const std::string newText = SaveJson::Write(newScene);
    const auto onDisk = [&] {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };

    // The fixed seed repeats the delays from run to run; where in a write the kill lands still
    // depends on scheduling.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int absent = 0;
    int whole = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Rounds 0, 4, 8 and so on, 15 of the 60, begin with no file. Only in these may the file
        // be absent afterwards.
        const bool startsWithoutFile = round % 4 == 0;
        if (startsWithoutFile) {
            ASSERT_TRUE(SaveFiles::Delete(name));
        } else {
            ASSERT_TRUE(SaveFiles::Write(name, oldScene));
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end, so the child never returns into the test framework and only the
            // kill stops it. It starts with the new scene, so its first finished write changes the
            // old file.
            for (int i = 0;; ++i) {
                SaveFiles::Write(name, i % 2 == 0 ? newScene : oldScene);
            }
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // The child is reaped before the file is looked at, so no write is still under way. The
        // status then shows that it ended by a signal and not by itself.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        if (!fs::exists(folder / name)) {
            EXPECT_TRUE(startsWithoutFile) << "a save that was there is gone";
            ++absent;
            continue;
        }
        const std::string text = onDisk();
        EXPECT_TRUE(text == oldText || text == newText) << "a file of " << text.size() << " bytes";
        // A whole file must also read without a line in the log, so nothing was cut or filled in.
        engine::LogCapture log;
        const auto back = SaveFiles::Read<LevelData>(name);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->itemName.size(), 4000u);
        EXPECT_TRUE(log.Lines().empty());
        ++whole;
    }
    EXPECT_EQ(absent + whole, 60);

    // A killed write may leave its temporary file; the first write of the next run removes it.
    engine::Files::SetDataFolder(previous);
    engine::Files::SetDataFolder(folder);
    {
        engine::LogCapture log;
        ASSERT_TRUE(SaveFiles::Write(name, newScene));
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_FALSE(entry.path().string().ends_with(".tmp")) << entry.path();
    }
    engine::Files::SetDataFolder(previous);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace BkInventory
