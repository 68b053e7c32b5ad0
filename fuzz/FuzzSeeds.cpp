// Writes the fuzzers' first inputs, made by the game's own writers, into DIR/<fuzzer>/:
//   fuzz_seeds DIR

#include "persistence/BarList.h"
#include "persistence/SaveJson.h"
#include "persistence/SlotNumber.h"
#include "platform/core/Json.h"
#include "platform/core/PrefsFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace BkInventory;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// glm takes (w, x, y, z); the files say x, y, z, w.
Quat Q(float x, float y, float z, float w) { return Quat(w, x, y, z); }

// Files are numbered from seed-0 in list order, so a repeated run writes over the same names.
// Binary mode keeps the writer's bytes free of newline translation.
void Put(const fs::path& folder, const std::vector<std::string>& texts) {
    fs::create_directories(folder);
    int n = 0;
    for (const std::string& text : texts) {
        std::ofstream(folder / ("seed-" + std::to_string(n++)), std::ios::binary) << text;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kTiny = std::numeric_limits<float>::denorm_min();

    // An ordinary record, one at the edges of float, and a default one. The second mixes
    // infinities, NaN, negative zero, the largest and smallest magnitudes, and 16777216 (2^24),
    // above which a float no longer holds every whole number.
    Put(dir / "PlayerStatsData",
        {SaveJson::Write(PlayerStatsData(
             100, true, 80, 0.1f, 2, 1.5f, 70, 0.05f, 3, 0.0f, Vec3(1.0f, 2.5f, -3.0f), Q(0, 0, 0, 1),
             Q(0, 0.70710677f, 0, 0.70710677f), Vec2(0.25f, -1.0f), Vec2(10.0f, 20.0f), Vec2(0.0f, 0.0f))),
         SaveJson::Write(PlayerStatsData(-5, false, 0, kInf, 0, -kInf, 0, std::nanf(""), 0, -0.0f,
                                         Vec3(kMax, -kMax, kTiny),
                                         Q(1e-40f, 1.0f / 3, -123.456f, 16777216.0f), Q(0, 0, 0, 1),
                                         Vec2(1e10f, -1e-10f), Vec2(0, 0), Vec2(0, 0))),
         SaveJson::Write(PlayerStatsData{})});

    CharactersData soldiers;
    // The lists run in parallel: two entries in each npc list, one in each zombie list. The quotes
    // in the second name must be escaped in JSON.
    soldiers.npcName = {"Soldier", "Sniper \"B\""};
    soldiers.npcPos = {Vec3(1, 2, 3), Vec3(-4, 5.5f, 6)};
    soldiers.npcRot = {Q(0, 0, 0, 1), Q(0, 0.70710677f, 0, 0.70710677f)};
    soldiers.npcLookAtTarget = {Vec3(1, 1, 1), Vec3(2, 2, 2)};
    soldiers.zombiePos = {Vec3(-1, 0, 2)};
    soldiers.zombieRot = {Q(0, 1, 0, 0)};
    soldiers.zombieIsWorried = {true};
    Put(dir / "CharactersData", {SaveJson::Write(soldiers), SaveJson::Write(CharactersData{})});

    // The three slots follow the numbering of BkInventory::LayOutCells: (100, 100) is the first
    // cell of the first equipment panel, (0, 2) lies in the main grid, and (9000, 9002) in the
    // loot grid.
    Put(dir / "InventoryData",
        {SaveJson::Write(InventoryData(
             {"Pistol", "Ammo 9mm", "Scrap"}, {1, 30, 1000000000},
             {SlotNumber::ToSaved(100, 100), SlotNumber::ToSaved(0, 2), SlotNumber::ToSaved(9000, 9002)}, 0)),
         SaveJson::Write(InventoryData{})});

    LevelData level;
    level.itemPos = {Vec3(1, 0.5f, -2), Vec3(0.1f, 0, -7)};
    level.itemRot = {Q(0, 0, 0, 1), Q(0, 0, 1, 0)};
    level.itemName = {"Canned Food", "Патроны 7.62\n\t\\"};
    // The lowest 32-bit value is spelled as a subtraction because 2147483648 by itself does not
    // fit an int.
    level.itemStackSize = {3, -2147483647 - 1};
    Put(dir / "LevelData", {SaveJson::Write(level), SaveJson::Write(LevelData{})});

    LootBoxData loot;
    // Bar lists nested in JSON strings: titles and sizes pair up by place, so T1 goes with 30 and
    // T2 with 1.
    loot.lootBoxSceneNames = BarList::Write(std::vector<std::string>{"N1", "N2"});
    loot.itemNames = {BarList::Write(std::vector<std::string>{"T1", "T2"}), ""};
    loot.stackSize = {BarList::Write(std::vector<std::int32_t>{30, 1}), ""};
    Put(dir / "LootBoxData", {SaveJson::Write(loot), SaveJson::Write(LootBoxData{})});

    // The last text is typed by hand, unlike the writer's output: it has an empty piece between
    // two bars, a trailing bar, and "x12", which is not a plain number.
    Put(dir / "BarList",
        {loot.lootBoxSceneNames, loot.stackSize[0],
         BarList::Write(std::vector<std::int32_t>{-2147483647 - 1, 2147483647, 0}), "A||B|x12|"});

    // Whole numbers, a fraction and a string, so that the seeds cover several value types; an
    // empty object follows.
    engine::Json prefs = engine::Json::object();
    prefs["Scene"] = 2;
    prefs["_qualityIndex"] = 3;
    prefs["volume"] = 0.5f;
    prefs["name"] = "rail";
    Put(dir / "PrefsFile",
        {engine::PrefsFile::Write(prefs), engine::PrefsFile::Write(engine::Json::object())});
    return 0;
}
