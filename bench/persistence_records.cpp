// Writing and reading the loose-item record of a busy scene: 10,000 items, as text and as a file.

#include "persistence/LevelData.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveJson.h"
#include "platform/core/Files.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kItems = 10000;

BkInventory::LevelData BusyScene() {
    BkInventory::LevelData d;
    for (int i = 0; i < kItems; ++i) {
        const float f = static_cast<float>(i);
        d.itemPos.emplace_back(f * 0.37f - 1500.0f, 12.25f + f * 0.001f, -f / 3.0f);
        d.itemRot.emplace_back(0.70710677f, 0.0f, f / kItems, 0.70710677f);
        d.itemName.push_back(i % 3 == 0 ? "Rifle Ammo 7.62" : (i % 3 == 1 ? "Canned Food" : "Bandage"));
        d.itemStackSize.push_back(1 + i % 60);
    }
    return d;
}

void Report(benchmark::State& state, std::size_t bytes) {
    state.SetItemsProcessed(state.iterations() * kItems);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_WriteLevelData(benchmark::State& state) {
    const auto scene = BusyScene();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = BkInventory::SaveJson::Write(scene);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    Report(state, bytes);
}
BENCHMARK(BM_WriteLevelData)->Unit(benchmark::kMillisecond);

void BM_ReadLevelData(benchmark::State& state) {
    const std::string text = BkInventory::SaveJson::Write(BusyScene());
    for (auto _ : state) {
        auto record = BkInventory::SaveJson::Read<BkInventory::LevelData>(text);
        if (!record || record->itemName.size() != kItems) {
            state.SkipWithError("record did not read back");
            break;
        }
        benchmark::DoNotOptimize(record->itemPos.data());
    }
    Report(state, text.size());
}
BENCHMARK(BM_ReadLevelData)->Unit(benchmark::kMillisecond);

// Through the data folder: atomic replace on write, whole-file read.
void BM_SaveFileRoundTrip(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("longrail-bench-persistence-" + std::to_string(::getpid()));
    const auto previous = engine::Files::DataFolder();
    engine::Files::SetDataFolder(folder);
    const auto scene = BusyScene();
    const std::string name =
        BkInventory::SaveFiles::FileName("Bench", BkInventory::SaveFiles::kItemsLevelData);
    for (auto _ : state) {
        if (!BkInventory::SaveFiles::Write(name, scene)) {
            state.SkipWithError("write failed");
            break;
        }
        auto record = BkInventory::SaveFiles::Read<BkInventory::LevelData>(name);
        if (!record || record->itemName.size() != kItems) {
            state.SkipWithError("record did not read back");
            break;
        }
        benchmark::DoNotOptimize(record->itemPos.data());
    }
    Report(state, BkInventory::SaveJson::Write(scene).size());
    engine::Files::SetDataFolder(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveFileRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
