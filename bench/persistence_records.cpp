// Writing and reading the loose-item record of a busy scene: 10,000 items, as text and as a file;
// beside the reader, the document parser it replaced, as the baseline; and a record among 100,000
// members it does not have.

#include "persistence/LevelData.h"
#include "persistence/PlayerStatsData.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveJson.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace {

// Records are turned into text by SaveJson::Write and back by SaveJson::Read, with the input
// prepared before the timed loop. BM_ReadLevelData and its baseline read the same generated text
// and make the same check, so their times differ by the reader alone. A failed read or write marks
// the run as an error and leaves the loop. Report turns the text size of one record into
// throughput figures for the benchmarks of the item record.
constexpr int kItems = 10000;

// The four vectors are parallel: index i in each describes the same item, so every pass appends to
// all of them. Item 4 is "Canned Food" (4 % 3 = 1) with a stack of 1 + 4 = 5, at x = 4 × 0.37 -
// 1500 = -1498.52. Values depend on i alone, so each call gives the same scene.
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

// Expects the size of one record, not a total, since it multiplies by the iteration count itself;
// call it after the timed loop.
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
            // SkipWithError does not end a range-based loop by itself, and going on would use a
            // record that may be empty.
            break;
        }
        benchmark::DoNotOptimize(record->itemPos.data());
    }
    Report(state, text.size());
}
BENCHMARK(BM_ReadLevelData)->Unit(benchmark::kMillisecond);

// The baseline: the reader this one replaced, cut down to the loose-item record. It parsed the
// whole text into a document of 32-bit floats, then looked each member up by name and copied it
// out, checking its type.
std::optional<BkInventory::LevelData> ReadThroughADocument(const std::string& text) {
    using engine::FloatJson;
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // is not an object and so leads to nullopt.
    const FloatJson json = FloatJson::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    // Returns false and leaves out untouched when the member is absent or is not a number.
    const auto number = [](const FloatJson& object, const char* name, float& out) {
        const auto found = object.find(name);
        if (found == object.end() || !found->is_number()) {
            return false;
        }
        out = found->get<float>();
        return true;
    };
    BkInventory::LevelData d;
    // Once false, this stays false. The loops still append an entry for each bad value, but the
    // return then drops the whole record instead of handing back part of it.
    bool ok = true;
    for (const FloatJson& v : json.at("itemPos")) {
        engine::Vec3& p = d.itemPos.emplace_back();
        ok = ok && v.is_object() && number(v, "x", p.x) && number(v, "y", p.y) && number(v, "z", p.z);
    }
    for (const FloatJson& v : json.at("itemRot")) {
        engine::Quat& q = d.itemRot.emplace_back();
        ok = ok && v.is_object() && number(v, "x", q.x) && number(v, "y", q.y) && number(v, "z", q.z) &&
             number(v, "w", q.w);
    }
    for (const FloatJson& v : json.at("itemName")) {
        ok = ok && v.is_string();
        d.itemName.push_back(v.is_string() ? v.get<std::string>() : std::string());
    }
    for (const FloatJson& v : json.at("itemStackSize")) {
        // A stack size must be written as an integer: 5 passes, while 5.0 parses as a
        // floating-point number and fails the record.
        ok = ok && v.is_number_integer();
        d.itemStackSize.push_back(v.is_number_integer() ? v.get<std::int32_t>() : 0);
    }
    return ok ? std::optional(std::move(d)) : std::nullopt;
}

void BM_ReadLevelDataBaseline(benchmark::State& state) {
    const std::string text = BkInventory::SaveJson::Write(BusyScene());
    for (auto _ : state) {
        auto record = ReadThroughADocument(text);
        if (!record || record->itemName.size() != kItems) {
            state.SkipWithError("record did not read back");
            break;
        }
        benchmark::DoNotOptimize(record->itemPos.data());
    }
    Report(state, text.size());
}
BENCHMARK(BM_ReadLevelDataBaseline)->Unit(benchmark::kMillisecond);

// A player record among 100,000 distinct members it does not have (1.4 MB): one pass, not one
// search of all members per member.
void BM_ReadAmongManyMembers(benchmark::State& state) {
    std::string text = "{";
    for (int i = 0; i < 100000; ++i) {
        text += "\"m" + std::to_string(i) + "\":0,";
    }
    // Dropping the opening brace of the written record lets its members continue the object begun
    // above, right after the comma that follows "m99999":0, and its closing brace ends the whole.
    // The wanted members come last, so a front-to-back reader has to get past all the others
    // first.
    text += BkInventory::SaveJson::Write(BkInventory::PlayerStatsData{}).substr(1);
    for (auto _ : state) {
        auto record = BkInventory::SaveJson::Read<BkInventory::PlayerStatsData>(text);
        if (!record) {
            state.SkipWithError("record did not read back");
            break;
        }
        benchmark::DoNotOptimize(record->health);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadAmongManyMembers)->Unit(benchmark::kMillisecond);

// Through the data folder: atomic replace on write, whole-file read.
void BM_SaveFileRoundTrip(benchmark::State& state) {
    // The process id keeps two runs at the same time from sharing files, or from deleting each
    // other's folder at the end.
    const auto folder =
        std::filesystem::temp_directory_path() / ("longrail-bench-persistence-" + std::to_string(::getpid()));
    // Copied before the folder is changed, so that the setting can be put back for whatever runs
    // next in this process.
    const auto previous = engine::Files::DataFolder();
    engine::Files::SetDataFolder(folder);
    const auto scene = BusyScene();
    const std::string name =
        BkInventory::SaveFiles::FileName("Bench", BkInventory::SaveFiles::kItemsLevelData);
    for (auto _ : state) {
        // The name is the same on every pass, so passes after the first replace an existing file.
        // Write and read are timed together.
        if (!BkInventory::SaveFiles::Write(name, scene)) {
            state.SkipWithError("write failed");
            // Leaving by break rather than return lets the code after the loop restore the data
            // folder and remove the temporary one.
            break;
        }
        auto record = BkInventory::SaveFiles::Read<BkInventory::LevelData>(name);
        if (!record || record->itemName.size() != kItems) {
            state.SkipWithError("record did not read back");
            break;
        }
        benchmark::DoNotOptimize(record->itemPos.data());
    }
    // Written once more as text, outside the timed loop, to learn its size.
    Report(state, BkInventory::SaveJson::Write(scene).size());
    engine::Files::SetDataFolder(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveFileRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
