// One run's class-wide values never reach the next: the core's own (log sink, data folder, write
// fault, Prefs in memory, random sequence), the physics folder's collider order, and whatever a
// folder registers.

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::ClassWideState;

std::vector<int> Draws() {
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i) {
        draws.push_back(engine::Random::Range(0, 1000000));
    }
    return draws;
}

int registeredResets = 0;
const bool registered = ClassWideState::Register([] { ++registeredResets; });

TEST(ClassWideStateTest, ResetAllPutsTheEngineBackAsAFreshProgramHasIt) {
    const fs::path folder = fs::temp_directory_path() / "longrail-class-wide";
    fs::remove_all(folder);
    ClassWideState::ResetAll();
    const std::vector<int> fresh = Draws();
    std::uint64_t firstOrder = 0;
    {
        engine::World world;
        firstOrder = world.CreateObject("a").AddComponent<engine::BoxCollider>()->CreationOrder();
    }

    // A run that leaves everything changed behind it.
    int leakedLines = 0;
    engine::Log::SetSink([&leakedLines](std::string_view) { ++leakedLines; });
    engine::Files::SetDataFolder(folder);
    engine::Files::SetWriteFault(0);
    engine::Prefs::SetInt("Scene", 2);  // held in memory; the write fails
    engine::Random::Seed(7);
    {
        engine::World world;
        world.CreateObject("b").AddComponent<engine::BoxCollider>();
    }
    const int resetsBefore = registeredResets;
    const int linesBefore = leakedLines;
    engine::LogCapture capture;  // a capture alive across the reset keeps collecting

    ClassWideState::ResetAll();
    EXPECT_EQ(registeredResets, resetsBefore + 1);
    engine::Log::Write("after the reset");
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"after the reset"});
    EXPECT_FALSE(static_cast<bool>(engine::Log::SetSink({}))) << "the leaked sink is gone";
    EXPECT_EQ(leakedLines, linesBefore);
    EXPECT_EQ(engine::Files::DataFolder(), engine::Files::DefaultDataFolder());
    EXPECT_EQ(Draws(), fresh);
    {
        engine::World world;
        EXPECT_EQ(world.CreateObject("c").AddComponent<engine::BoxCollider>()->CreationOrder(), firstOrder);
    }

    // Back in the run's folder: no write fault left, and Prefs read from the file again.
    engine::Files::SetDataFolder(folder);
    EXPECT_TRUE(engine::Files::WriteText("probe.txt", "written"));
    EXPECT_EQ(engine::Prefs::GetInt("Scene"), 0) << "what only memory held is forgotten";
    fs::remove_all(folder);
}

}  // namespace
