/*
 * Pins down the JSON text of the save records and what a reader makes of text from elsewhere. The
 * write tests compare whole strings, which makes member names, their order and the form of numbers
 * part of the format. The round trip tests compare floats by their bits. The read tests pair the
 * record that comes back with the lines logged: a mending read cuts unequal arrays and keeps
 * defaults for absent members, a whole read refuses both, and wrong types or bad syntax give no
 * record in either. Captures are renewed or cleared between cases, since the lines are compared as
 * complete lists.
 */
#include "persistence/BarList.h"
#include "persistence/SaveJson.h"
#include "persistence/SlotNumber.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "tests/platform/core/SmallStack.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace BkInventory {
namespace {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// glm takes (w, x, y, z); the files say x, y, z, w.
Quat Q(float x, float y, float z, float w) { return Quat(w, x, y, z); }

// Comparing bits tells -0.0 from 0.0, which == treats as equal, and would also let a NaN match
// itself, which == does not.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Every component of a Vec2, Vec3 or Quat.
template <class V>
void ExpectSameBits(V a, V b) {
    // The static length() of the glm type gives the number of components: 2, 3 or 4.
    for (int i = 0; i < V::length(); ++i) {
        EXPECT_EQ(Bits(a[i]), Bits(b[i])) << "component " << i;
    }
}

// The camera rotation has four different components, so a mix-up of w with x, y or z shows in the
// text. The identity used for the player rotation would reveal only a misplaced w.
PlayerStatsData SamplePlayer() {
    return PlayerStatsData(100, true, 80, 0.1f, 2, 1.5f, 70, 0.05f, 3, 0.0f, Vec3(1.0f, 2.5f, -3.0f),
                           Q(0, 0, 0, 1), Q(1, 2, 3, 4), Vec2(0.25f, -1.0f), Vec2(10.0f, 20.0f),
                           Vec2(0.0f, 0.0f));
}

// ---- The exact text of each record ----

TEST(SaveJsonWrite, PlayerStatsDataText) {
    // The text has no spaces, and the members come in a fixed order. A whole float keeps its
    // fraction, as in 1.0, while integers have none, as in 100. The float nearest to 0.1 is
    // written 0.1 and not with the digits of its exact value.
    EXPECT_EQ(
        SaveJson::Write(SamplePlayer()),
        R"({"health":100,"useConsumeSystem":true,"hydratation":80,"hydratationSubstractionRate":0.1,)"
        R"("thirstDamage":2,"hydratationTimer":1.5,"satiety":70,"satietySubstractionRate":0.05,)"
        R"("hungerDamage":3,"satietyTimer":0.0,"playerPosition":{"x":1.0,"y":2.5,"z":-3.0},)"
        R"("playerRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"camRotation":{"x":1.0,"y":2.0,"z":3.0,"w":4.0},)"
        R"("targetDirection":{"x":0.25,"y":-1.0},"mouseAbsolute":{"x":10.0,"y":20.0},)"
        R"("smoothMouse":{"x":0.0,"y":0.0}})");
}

TEST(SaveJsonWrite, CharactersDataTextWithZeroCurrentTargets) {
    CharactersData d;
    d.npcName = {"Soldier"};
    d.npcPos = {Vec3(1, 2, 3)};
    d.npcRot = {Q(1, 2, 3, 4)};
    d.npcCurrentTarget = {Vec3(7, 7, 7), Vec3(8, 8, 8)};  // whatever is here, one zero per soldier goes out
    d.npcLookAtTarget = {Vec3(0, 1.5f, 10)};
    // Two zombies beside one soldier: arrays run parallel only within their own group, so the
    // groups may differ in length.
    d.zombiePos = {Vec3(-1, 0, 2), Vec3(5, 0, 5)};
    d.zombieRot = {Q(0, 0, 0, 1), Q(0, 1, 0, 0)};
    d.zombieIsWorried = {true, false};
    EXPECT_EQ(
        SaveJson::Write(d),
        R"({"npcName":["Soldier"],"npcPos":[{"x":1.0,"y":2.0,"z":3.0}],)"
        R"("npcRot":[{"x":1.0,"y":2.0,"z":3.0,"w":4.0}],"npcCurrentTarget":[{"x":0.0,"y":0.0,"z":0.0}],)"
        R"("npcLookAtTarget":[{"x":0.0,"y":1.5,"z":10.0}],)"
        R"("zombiePos":[{"x":-1.0,"y":0.0,"z":2.0},{"x":5.0,"y":0.0,"z":5.0}],)"
        R"("zombieRot":[{"x":0.0,"y":0.0,"z":0.0,"w":1.0},{"x":0.0,"y":1.0,"z":0.0,"w":0.0}],)"
        R"("zombieIsWorried":[true,false]})");
}

TEST(SaveJsonWrite, InventoryDataText) {
    // Slot numbers are integers in the game but go out as the x and y of a vector, hence 100.0 in
    // the text. The quotes inside the second name must come out escaped.
    const InventoryData d({"Pistol", "Ammo \"9mm\""}, {1, 30},
                          {SlotNumber::ToSaved(100, 100), SlotNumber::ToSaved(0, 2)}, 0);
    EXPECT_EQ(SaveJson::Write(d),
              R"({"itemNames":["Pistol","Ammo \"9mm\""],"stackSize":[1,30],)"
              R"("itemGridPos":[{"x":100.0,"y":100.0},{"x":0.0,"y":2.0}],"activeWeaponIndex":0})");
}

TEST(SaveJsonWrite, LevelDataText) {
    LevelData d;
    d.itemPos = {Vec3(1, 0.5f, -2)};
    d.itemRot = {Q(0, 0, 0, 1)};
    d.itemName = {"Canned Food"};
    d.itemStackSize = {3};
    EXPECT_EQ(SaveJson::Write(d),
              R"({"itemPos":[{"x":1.0,"y":0.5,"z":-2.0}],"itemRot":[{"x":0.0,"y":0.0,"z":0.0,"w":1.0}],)"
              R"("itemName":["Canned Food"],"itemStackSize":[3]})");
}

TEST(SaveJsonWrite, LootBoxDataTextOfTwoBoxesOneEmpty) {
    LootBoxData d;
    // A bar follows each entry, the last one too, so N1 and N2 become N1|N2| and an empty list
    // becomes an empty string. The empty box therefore still holds its place in both arrays, which
    // keeps the entries in line with the box names.
    d.lootBoxSceneNames = BarList::Write(std::vector<std::string>{"N1", "N2"});
    d.itemNames = {BarList::Write(std::vector<std::string>{"T1", "T2"}),
                   BarList::Write(std::vector<std::string>{})};
    d.stackSize = {BarList::Write(std::vector<std::int32_t>{30, 1}),
                   BarList::Write(std::vector<std::int32_t>{})};
    EXPECT_EQ(SaveJson::Write(d),
              R"({"lootBoxSceneNames":"N1|N2|","itemNames":["T1|T2|",""],"stackSize":["30|1|",""]})");
}

// Empty arrays are written as [] and not left out, so a record that was written never lacks a
// member when it is read. The weapon index of an empty inventory is -1, its default.
TEST(SaveJsonWrite, EmptyRecordsWriteEmptyStringsAndArrays) {
    EXPECT_EQ(SaveJson::Write(CharactersData{}),
              R"({"npcName":[],"npcPos":[],"npcRot":[],"npcCurrentTarget":[],"npcLookAtTarget":[],)"
              R"("zombiePos":[],"zombieRot":[],"zombieIsWorried":[]})");
    EXPECT_EQ(SaveJson::Write(LootBoxData{}), R"({"lootBoxSceneNames":"","itemNames":[],"stackSize":[]})");
    EXPECT_EQ(SaveJson::Write(InventoryData{}),
              R"({"itemNames":[],"stackSize":[],"itemGridPos":[],"activeWeaponIndex":-1})");
    EXPECT_EQ(SaveJson::Write(LevelData{}),
              R"({"itemPos":[],"itemRot":[],"itemName":[],"itemStackSize":[]})");
}

TEST(SaveJsonWrite, StringsAreEscapedAndKeptAsUtf8) {
    LevelData d;
    // The last name is built with an explicit length of 5, because a plain literal would end at
    // the zero byte and lose the x.
    d.itemName = {"a\\b\"c\nd\te", "Патроны 7.62", std::string("nul\0x", 5)};
    // The other arrays are filled to three entries as well; with any of them shorter, reading
    // would cut the names.
    d.itemPos.assign(3, Vec3(0, 0, 0));
    d.itemRot.assign(3, Q(0, 0, 0, 1));
    d.itemStackSize = {1, 2, 3};
    const std::string text = SaveJson::Write(d);
    EXPECT_NE(text.find(R"(["a\\b\"c\nd\te","Патроны 7.62","nul\u0000x"])"), std::string::npos) << text;
    const auto back = SaveJson::Read<LevelData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->itemName, d.itemName);
}

TEST(SaveJsonWrite, BrokenUtf8DoesNotStopTheSave) {
    LevelData d;
    // The byte C3 opens a two-byte sequence, but a space follows. It is replaced by U+FFFD, the
    // bytes EF BF BD, and the rest of the name is kept.
    d.itemName = {"bad \xC3 byte"};
    const std::string text = SaveJson::Write(d);
    EXPECT_NE(text.find("\"bad \xEF\xBF\xBD byte\""), std::string::npos) << text;
    // Shows only that the text parses. The record has one name and no positions, so the read cuts
    // the name away.
    EXPECT_TRUE(SaveJson::Read<LevelData>(text));
}

// ---- Round trips ----

const float kAwkwardFloats[] = {
    0.0f,
    -0.0f,
    std::numeric_limits<float>::denorm_min(),
    1e-40f,  // subnormal with several digits
    std::numeric_limits<float>::min(),
    std::numeric_limits<float>::max(),
    std::numeric_limits<float>::lowest(),
    0.1f,
    1.0f / 3.0f,
    -123.456f,
    16777216.0f,
    9000.0f,
    1e10f,
};

TEST(SaveJsonRoundTrip, AwkwardFloatsReadBackBitForBit) {
    for (const float f : kAwkwardFloats) {
        SCOPED_TRACE(testing::Message() << "float bits " << std::hex << Bits(f));
        // Both signs of the value are spread over the vectors in differing patterns, so many swaps
        // of two components would be noticed along with a lost bit.
        const PlayerStatsData p(1, false, 2, f, 3, f, 4, f, 5, f, Vec3(f, -f, f), Q(f, f, -f, f),
                                Q(-f, f, f, f), Vec2(f, f), Vec2(-f, f), Vec2(f, -f));
        const auto back = SaveJson::Read<PlayerStatsData>(SaveJson::Write(p));
        ASSERT_TRUE(back);
        EXPECT_EQ(Bits(back->hydratationSubstractionRate), Bits(f));
        EXPECT_EQ(Bits(back->hydratationTimer), Bits(f));
        EXPECT_EQ(Bits(back->satietySubstractionRate), Bits(f));
        EXPECT_EQ(Bits(back->satietyTimer), Bits(f));
        // Compared with the record that was written, not with the value itself, because some
        // components hold it negated.
        ExpectSameBits(back->playerPosition, p.playerPosition);
        ExpectSameBits(back->playerRotation, p.playerRotation);
        ExpectSameBits(back->camRotation, p.camRotation);
        ExpectSameBits(back->targetDirection, p.targetDirection);
        ExpectSameBits(back->mouseAbsolute, p.mouseAbsolute);
        ExpectSameBits(back->smoothMouse, p.smoothMouse);
    }
}

// Each float is written with as few digits as still read back to the same float. One third needs
// eight, 0.33333334. The smallest subnormal is about 1.4e-45, but 1e-45 is enough, since no other
// float lies nearer to it.
TEST(SaveJsonRoundTrip, FloatsAreWrittenShort) {
    LevelData d;
    d.itemPos = {Vec3(0.1f, 1.0f / 3.0f, -123.456f)};
    EXPECT_NE(SaveJson::Write(d).find(R"({"x":0.1,"y":0.33333334,"z":-123.456})"), std::string::npos);
    d.itemPos = {Vec3(-0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min())};
    EXPECT_NE(SaveJson::Write(d).find(R"({"x":-0.0,"y":3.4028235e+38,"z":1e-45})"), std::string::npos);
}

TEST(SaveJsonRoundTrip, EveryRecordKeepsItsValues) {
    {
        const PlayerStatsData p = SamplePlayer();
        const auto back = SaveJson::Read<PlayerStatsData>(SaveJson::Write(p));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->health, 100);
        EXPECT_TRUE(back->useConsumeSystem);
        EXPECT_EQ(back->hydratation, 80);
        EXPECT_EQ(back->thirstDamage, 2);
        EXPECT_EQ(back->satiety, 70);
        EXPECT_EQ(back->hungerDamage, 3);
        // Compares the floats and vectors not checked one by one above: if one had changed, its
        // shortest text would differ.
        EXPECT_EQ(SaveJson::Write(*back), SaveJson::Write(p));
    }
    {
        CharactersData d;
        d.npcName = {"Soldier", "Sniper"};
        d.npcPos = {Vec3(1, 2, 3), Vec3(-4, 5.5f, 6)};
        d.npcRot = {Q(0, 0, 0, 1), Q(0, 0.70710677f, 0, 0.70710677f)};
        // Zeros are the only targets that survive a round trip, as both writing and reading put
        // them in.
        d.npcCurrentTarget = {Vec3(0, 0, 0), Vec3(0, 0, 0)};
        d.npcLookAtTarget = {Vec3(1, 1, 1), Vec3(2, 2, 2)};
        // The zombie arrays stay empty beside two soldiers, and must come back empty without any
        // effect on the soldiers.
        d.zombieIsWorried = {};
        const auto back = SaveJson::Read<CharactersData>(SaveJson::Write(d));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->npcName, d.npcName);
        ASSERT_EQ(back->npcRot.size(), 2u);
        ExpectSameBits(back->npcRot[1], d.npcRot[1]);
        ExpectSameBits(back->npcPos[1], d.npcPos[1]);
        EXPECT_TRUE(back->zombiePos.empty());
        EXPECT_EQ(SaveJson::Write(*back), SaveJson::Write(d));
    }
    {
        // Slot numbers pass through floats, which hold each whole number up to 16,777,216 exactly,
        // so 9000 and 9002 come back unchanged. The stack of 1,000,000,000 goes as an integer.
        const InventoryData d(
            {"Pistol", "Bandage", "Scrap"}, {1, 4, 1000000000},
            {SlotNumber::ToSaved(100, 100), SlotNumber::ToSaved(3, 1), SlotNumber::ToSaved(9000, 9002)}, -1);
        const auto back = SaveJson::Read<InventoryData>(SaveJson::Write(d));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->itemNames, d.itemNames);
        EXPECT_EQ(back->stackSize, d.stackSize);
        EXPECT_EQ(back->activeWeaponIndex, -1);
        ASSERT_EQ(back->itemGridPos.size(), 3u);
        EXPECT_EQ(SlotNumber::FromSaved(back->itemGridPos[2].x), 9000);
        EXPECT_EQ(SlotNumber::FromSaved(back->itemGridPos[2].y), 9002);
    }
    {
        LootBoxData d;
        d.lootBoxSceneNames = "Crate|Body 2|";
        d.itemNames = {"Ammo|Medkit|", ""};
        d.stackSize = {"30|1|", ""};
        const auto back = SaveJson::Read<LootBoxData>(SaveJson::Write(d));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->lootBoxSceneNames, d.lootBoxSceneNames);
        EXPECT_EQ(back->itemNames, d.itemNames);
        EXPECT_EQ(back->stackSize, d.stackSize);
        // An empty string reads as a list of no entries, not as one entry with an empty title.
        // That is how an empty box stays empty.
        EXPECT_TRUE(BarList::Read(back->itemNames[1]).empty());
    }
}

// JSON has no way to write NaN or infinity. NaN goes out as null and is read back as NaN, though
// not with its original bits. Infinity goes out as a number just above the greatest float,
// 3.4028236e+38 against 3.4028235e+38, which rounds to infinity when it is read as a float.
TEST(SaveJsonRoundTrip, InfinitiesKeepTheirBitsAndNaNIsWrittenNull) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    LevelData d;
    d.itemPos = {Vec3(std::nanf(""), kInf, -kInf)};
    d.itemRot = {Q(0, 0, 0, 1)};
    d.itemName = {"Flare null"};  // a null inside a string is not a float's
    d.itemStackSize = {1};
    const std::string text = SaveJson::Write(d);
    EXPECT_NE(text.find(R"({"x":null,"y":3.4028236e+38,"z":-3.4028236e+38})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Flare null")"), std::string::npos) << text;
    // The capture starts after the write, so the empty log shows that null and the oversized
    // numbers are read without complaint.
    engine::LogCapture log;
    const auto back = SaveJson::Read<LevelData>(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(std::isnan(back->itemPos[0].x));
    EXPECT_EQ(Bits(back->itemPos[0].y), Bits(kInf));
    EXPECT_EQ(Bits(back->itemPos[0].z), Bits(-kInf));
    EXPECT_EQ(back->itemName, d.itemName);

    // A reader of doubles takes it as a number above every float, which narrows to infinity.
    const auto asDoubles = engine::Json::parse(text);
    const double y = asDoubles["itemPos"][0]["y"].get<double>();
    EXPECT_GT(y, static_cast<double>(std::numeric_limits<float>::max()));
    EXPECT_EQ(static_cast<float>(y), kInf);
}

TEST(SaveJsonRoundTrip, SampledFloatsOfEveryMagnitudeReadBackBitForBit) {
    // One float in 4093 over the whole range of bit patterns: every exponent, subnormals included.
    // (A run over all 2^32 patterns passes too; it takes too long to repeat here.)
    LevelData d;
    // The counter has 64 bits because one of 32 would wrap before it could pass the limit, and the
    // loop would not end. Each round takes three patterns 4093 apart and so advances by 12279,
    // which makes about 350,000 vectors. In the last round the third pattern runs past the end and
    // the cast wraps it to a low one, which is just another valid sample.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 4093 * 3) {
        float f[3];
        for (int i = 0; i < 3; ++i) {
            f[i] = std::bit_cast<float>(static_cast<std::uint32_t>(bits + 4093u * i));
            // NaN patterns are replaced because they are written as null, which keeps none of
            // their bits and would count as a mismatch.
            if (std::isnan(f[i])) {
                f[i] = 0.0f;
            }
        }
        d.itemPos.emplace_back(f[0], f[1], f[2]);
    }
    // The other three arrays are brought to the same length; left empty they would make the reader
    // cut all positions away.
    d.itemRot.assign(d.itemPos.size(), Q(0, 0, 0, 1));
    d.itemName.assign(d.itemPos.size(), "");
    d.itemStackSize.assign(d.itemPos.size(), 0);
    const auto back = SaveJson::Read<LevelData>(SaveJson::Write(d));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->itemPos.size(), d.itemPos.size());
    // Mismatches are counted and checked once, so a fault across about a million floats gives one
    // failure and not a flood. The comparison yields 0 or 1 and is added directly.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < d.itemPos.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            wrong += Bits(back->itemPos[i][c]) != Bits(d.itemPos[i][c]);
        }
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(SaveJsonRead, NumbersAsWrittenByHandRoundOnceToTheNearestFloat) {
    // The border between the greatest float and infinity lies near 3.40282357e38, half a step
    // above the greatest. So 3.40282356e38 still reads as the greatest float, while 3.4028236e38
    // reads as infinity. At the other end -1e-46 is less than half the smallest subnormal, so it
    // becomes zero and keeps its sign.
    const struct {
        const char* text;
        float value;
    } cases[] = {
        // Just above and below the midpoint between 1 and the next float: rounding through a double
        // lands on the midpoint itself and would round both to 1.
        {"1.000000059604644775390625000001", std::nextafter(1.0f, 2.0f)},
        {"1.000000059604644775390624999999", 1.0f},
        {"1.000000059604644775390625", 1.0f},  // the midpoint: to even
        {"0.100000001490116119384765625", 0.1f},
        {"1e-45", std::numeric_limits<float>::denorm_min()},
        {"-1e-46", -0.0f},
        {"1e-400", 0.0f},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"3.40282356e38", std::numeric_limits<float>::max()},
        {"3.4028236e38", std::numeric_limits<float>::infinity()},
        {"-1e39", -std::numeric_limits<float>::infinity()},
        {"1E+2", 100.0f},
        {"-0", -0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A record with a single member is enough for a mending read, as the absent ones keep
        // their defaults.
        const auto p = SaveJson::Read<PlayerStatsData>(std::string(R"({"satietyTimer":)") + c.text + "}");
        ASSERT_TRUE(p);
        // Bits are compared so that the two cases that end in -0.0 cannot pass as plain zero.
        EXPECT_EQ(Bits(p->satietyTimer), Bits(c.value));
    }
}

// ---- Reading what the writer did not write ----

TEST(SaveJsonRead, MatchesMembersByNameInAnyOrderAndSkipsUnknownOnes) {
    engine::LogCapture log;
    // The index is written 2.0 and still counts as an integer, because its value is whole. The
    // vector has y before x, and the unknown member holds nested values that have to be skipped as
    // a unit.
    const auto d = SaveJson::Read<InventoryData>(
        R"( { "activeWeaponIndex" : 2.0, "extra":{"a":[1]}, "itemGridPos":[{"y":1,"x":-0.5}],)"
        R"( "stackSize":[7], "itemNames":["Knife"] } )");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->activeWeaponIndex, 2);
    EXPECT_EQ(d->itemNames, std::vector<std::string>{"Knife"});
    EXPECT_EQ(d->stackSize, std::vector<std::int32_t>{7});
    EXPECT_EQ(d->itemGridPos[0].x, -0.5f);
    EXPECT_EQ(d->itemGridPos[0].y, 1.0f);
    // Unknown members are passed over silently, unlike absent ones.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SaveJsonRead, AbsentMembersKeepDefaultsAndAreLoggedOnce) {
    engine::LogCapture log;
    const auto d = SaveJson::Read<InventoryData>(
        R"({"itemNames":["Knife"],"stackSize":[1],"itemGridPos":[{"x":0,"y":0}]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->activeWeaponIndex, -1);
    // The line names the member, so a default in the record can be told from a stored -1.
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"InventoryData lacks activeWeaponIndex; it keeps its default"});

    log.Clear();
    const auto p = SaveJson::Read<PlayerStatsData>(R"({"health":55})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->health, 55);
    // The default rotation is the identity with w = 1, not four zeros.
    EXPECT_EQ(p->playerRotation.w, 1.0f);
    ASSERT_EQ(log.Lines().size(), 1u);
    // All absent members share one line, listed in the order in which the record is written.
    EXPECT_TRUE(log.Lines()[0].starts_with("PlayerStatsData lacks useConsumeSystem, hydratation, "));
}

TEST(SaveJsonRead, NullStringsAndArraysReadAsEmpty) {
    // A null inside an array counts as an entry with an empty string. It is not dropped, since
    // that would shift the entries after it against the other array.
    const auto d = SaveJson::Read<LootBoxData>(
        R"({"lootBoxSceneNames":null,"itemNames":[null,"A|"],"stackSize":["","1|"]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->lootBoxSceneNames, "");
    EXPECT_EQ(d->itemNames, (std::vector<std::string>{"", "A|"}));
    const auto l =
        SaveJson::Read<LevelData>(R"({"itemPos":null,"itemRot":null,"itemName":null,"itemStackSize":null})");
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->itemName.empty());
}

TEST(SaveJsonRead, UnequalParallelArraysAreCutToTheShortest) {
    engine::LogCapture log;
    // The lengths are 2, 2, 3 and 2, so the name C goes and the first two items keep their own
    // position, rotation and stack size.
    const auto l = SaveJson::Read<LevelData>(
        R"({"itemPos":[{"x":1,"y":2,"z":3},{"x":4,"y":5,"z":6}],"itemRot":[{"x":0,"y":0,"z":0,"w":1},{"x":0,"y":0,"z":0,"w":1}],)"
        R"("itemName":["A","B","C"],"itemStackSize":[1,2]})");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->itemName, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(l->itemPos.size(), 2u);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"LevelData: itemPos, itemRot, itemName, itemStackSize differ in "
                                       "length (2, 2, 3, 2); keeping the first 2"});

    log.Clear();
    // One empty array is enough to empty the whole inventory: the shortest length is 0, so both
    // names and the slot go as well.
    const auto inv = SaveJson::Read<InventoryData>(
        R"({"itemNames":["A","B"],"stackSize":[],"itemGridPos":[{"x":0,"y":0}],)"
        R"("activeWeaponIndex":0})");
    ASSERT_TRUE(inv);
    EXPECT_TRUE(inv->itemNames.empty());
    EXPECT_TRUE(inv->itemGridPos.empty());
    EXPECT_EQ(log.Lines().size(), 1u);

    log.Clear();
    // The scene names are a single string and take no part in this cut. They name two boxes here,
    // yet the line speaks only of the two arrays, 2 and 1 long.
    const auto loot = SaveJson::Read<LootBoxData>(
        R"({"lootBoxSceneNames":"A|B|","itemNames":["x|","y|"],"stackSize":["1|"]})");
    ASSERT_TRUE(loot);
    EXPECT_EQ(loot->itemNames, std::vector<std::string>{"x|"});
    EXPECT_EQ(loot->stackSize, std::vector<std::string>{"1|"});
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"LootBoxData: itemNames, stackSize differ in length (2, 1); "
                                       "keeping the first 1"});
}

// What a mending read cuts or fills in, a whole read refuses, in one line.
TEST(SaveJsonRead, AWholeReadRefusesWhatAMendingReadMends) {
    // Pairs a text with the one line that a whole read must log for it.
    struct Case {
        const char* text;
        const char* line;
    };
    const Case inventory[] = {
        {R"({"itemNames":["A","B"],"stackSize":[1],"itemGridPos":[{"x":0,"y":0},{"x":1,"y":0}],)"
         R"("activeWeaponIndex":0})",
         "InventoryData: itemNames, stackSize, itemGridPos differ in length (2, 1, 2)"},
        {R"({"itemNames":[],"stackSize":[],"itemGridPos":[]})", "InventoryData lacks activeWeaponIndex"},
    };
    for (const Case& c : inventory) {
        engine::LogCapture log;
        // The same text is first read in mending mode, which proves that it is refused for its
        // lengths or its missing member and not for bad syntax.
        EXPECT_TRUE(SaveJson::Read<InventoryData>(c.text)) << c.text;
        // The mending read has logged its own line, which must not count towards the refusal.
        log.Clear();
        EXPECT_FALSE(SaveJson::Read<InventoryData>(c.text, {}, SaveJson::Lengths::Refuse)) << c.text;
        // The line is the one from mending without its second half, as nothing is kept or filled
        // in.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
    }
    const Case loot[] = {
        {R"({"lootBoxSceneNames":"A|B|","itemNames":["x|"],"stackSize":["1|"]})",
         "LootBoxData: lootBoxSceneNames names 2 loot boxes, itemNames and stackSize hold 1"},
        {R"({"lootBoxSceneNames":"A|","itemNames":["x|y|"],"stackSize":["1|"]})",
         "LootBoxData: itemNames[0], stackSize[0] differ in length (2, 1)"},
    };
    for (const Case& c : loot) {
        engine::LogCapture log;
        EXPECT_TRUE(SaveJson::Read<LootBoxData>(c.text)) << "the loaders weigh these when mending";
        // A mending read compares only how many entries itemNames and stackSize have, one each in
        // both cases, so it logs nothing. That a box name has no entry, or that x|y| stands
        // against 1|, is checked by the whole read.
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_FALSE(SaveJson::Read<LootBoxData>(c.text, {}, SaveJson::Lengths::Refuse)) << c.text;
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
    }
    engine::LogCapture log;
    // Two names, two entries in each array, and two titles against two sizes in the first. The
    // second entry is empty on both sides, which counts as equal, so a whole read accepts an empty
    // box.
    const auto whole = SaveJson::Read<LootBoxData>(R"({"lootBoxSceneNames":"A|B|","itemNames":["x|y|",""],)"
                                                   R"("stackSize":["1|2|",""]})",
                                                   {}, SaveJson::Lengths::Refuse);
    ASSERT_TRUE(whole);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SaveJsonRead, CharacterGroupsAreCutApartAndCurrentTargetsAreZeroPerSoldier) {
    engine::LogCapture log;
    // Both groups are uneven in their own way: there is one current target for two soldiers, and
    // the zombie arrays have lengths 1, 0 and 2.
    const auto d = SaveJson::Read<CharactersData>(
        R"({"npcName":["S1","S2"],"npcPos":[{"x":1,"y":1,"z":1},{"x":2,"y":2,"z":2}],)"
        R"("npcRot":[{"x":0,"y":0,"z":0,"w":1},{"x":0,"y":0,"z":0,"w":1}],)"
        R"("npcCurrentTarget":[{"x":9,"y":9,"z":9}],"npcLookAtTarget":[{"x":3,"y":3,"z":3},{"x":4,"y":4,"z":4}],)"
        R"("zombiePos":[{"x":1,"y":0,"z":1}],"zombieRot":[],"zombieIsWorried":[true,true]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->npcName.size(), 2u);
    // The stored target is neither kept nor weighed against the other arrays. The list is rebuilt
    // with one zero for each soldier, so its odd length costs no soldier and brings no log line.
    ASSERT_EQ(d->npcCurrentTarget.size(), 2u);
    ExpectSameBits(d->npcCurrentTarget[0], Vec3(0, 0, 0));
    ExpectSameBits(d->npcCurrentTarget[1], Vec3(0, 0, 0));
    // The shortest zombie array is empty, so no zombie is left, while both soldiers stay.
    EXPECT_TRUE(d->zombiePos.empty());
    EXPECT_TRUE(d->zombieIsWorried.empty());
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"CharactersData: zombiePos, zombieRot, zombieIsWorried differ in "
                                       "length (1, 0, 2); keeping the first 0"});
}

// Builds arrays nested to the given depth with nothing inside: a depth of 2 gives [[]].
std::string Deep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(SaveJsonRead, BadTextGivesNoRecordAndOneLine) {
    // The order of the checks can be read from the lines. A root that is no object is reported as
    // such even at 200,000 levels, so its kind is judged before its depth. The two large integers
    // lie one beyond either end of the 32-bit range. A float of 1e400 is refused as bad JSON,
    // though 1e39 reads as infinity.
    const struct {
        std::string text;
        std::string line;  // a trailing '*' matches any rest
    } cases[] = {
        {"", "PlayerStatsData is empty"},
        {" \r\n\t", "PlayerStatsData is empty"},
        {R"({"health":)", "PlayerStatsData is not valid JSON: *"},
        {R"({"health":100})"
         "trailing",
         "PlayerStatsData is not valid JSON: *"},
        {"\xFF\xFE{}", "PlayerStatsData is not valid JSON: *"},
        {R"({"satietyTimer":1e400})", "PlayerStatsData is not valid JSON: *"},
        {R"({"satietyTimer":nul})", "PlayerStatsData is not valid JSON: *"},
        {R"({"satietyTimer":01})", "PlayerStatsData is not valid JSON: *"},
        {R"({"health":100} {"health":5})", "PlayerStatsData is not valid JSON: more follows the object"},
        {R"({"extra":[1,2,],"health":5})", "PlayerStatsData is not valid JSON: *"},
        {R"({"extra":tru,"health":5})", "PlayerStatsData is not valid JSON: *"},
        {R"({"extra":)" + Deep(17) + R"(,"health":5})",
         "PlayerStatsData nests arrays and objects deeper than 16 levels"},
        {"[1,2]", "PlayerStatsData does not hold a JSON object"},
        {"null", "PlayerStatsData does not hold a JSON object"},
        {Deep(200000), "PlayerStatsData does not hold a JSON object"},
        {R"({"health":"100"})", "PlayerStatsData: member health is not a 32-bit integer"},
        {R"({"health":1.5})", "PlayerStatsData: member health is not a 32-bit integer"},
        {R"({"health":2147483648})", "PlayerStatsData: member health is not a 32-bit integer"},
        {R"({"health":-2147483649})", "PlayerStatsData: member health is not a 32-bit integer"},
        {R"({"useConsumeSystem":1})", "PlayerStatsData: member useConsumeSystem is not true or false"},
        {R"({"satietyTimer":"fast"})", "PlayerStatsData: member satietyTimer is not a number"},
        {R"({"playerPosition":[1,2,3]})", "PlayerStatsData: member playerPosition is not an object"},
        {R"({"playerPosition":{"x":1,"y":2}})", "PlayerStatsData: member playerPosition.z is missing"},
        {R"({"camRotation":{"x":0,"y":true,"z":0,"w":1}})",
         "PlayerStatsData: member camRotation.y is not a number"},
    };
    for (const auto& c : cases) {
        // Only the first 60 characters go into the trace, as the longest text has 400,000.
        SCOPED_TRACE(c.text.substr(0, 60));
        engine::LogCapture log;
        EXPECT_FALSE(SaveJson::Read<PlayerStatsData>(c.text));
        // Fatal, because the lines below take the first entry, which an empty log does not have.
        ASSERT_EQ(log.Lines().size(), 1u);
        if (c.line.ends_with('*')) {
            EXPECT_TRUE(log.Lines()[0].starts_with(c.line.substr(0, c.line.size() - 1))) << log.Lines()[0];
            // The parser's own message is part of this line, so a line break in it would split the
            // entry in two.
            EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos);
        } else {
            EXPECT_EQ(log.Lines()[0], c.line);
        }
    }
}

TEST(SaveJsonRead, WrongArrayElementsGiveNoRecord) {
    // The lines give the index of the faulty element, counted from 0, and for vectors the
    // component too. One bad element loses the whole record: nothing is cut or replaced as it is
    // for unequal lengths.
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {R"({"itemName":"Knife"})", "Save file S_x: member itemName is not an array"},
        {R"({"itemName":["Knife",3]})", "Save file S_x: member itemName[1] is not a string"},
        {R"({"itemStackSize":[1,"2"]})", "Save file S_x: member itemStackSize[1] is not a 32-bit integer"},
        {R"({"itemPos":[{"x":1,"y":2,"z":3},{"x":1,"y":2,"z":"a"}]})",
         "Save file S_x: member itemPos[1].z is not a number"},
        {R"({"itemRot":[{"x":0,"y":0,"z":0}]})", "Save file S_x: member itemRot[0].w is missing"},
        {R"({"itemName":[)" + Deep(100000) + "]}", "Save file S_x: member itemName[0] is not a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        engine::LogCapture log;
        // The label given here opens the line in place of the record's type name, so a message can
        // point to the file it came from.
        EXPECT_FALSE(SaveJson::Read<LevelData>(c.text, "Save file S_x"));
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
    }
    engine::LogCapture log;
    // As with a single flag, 0 is not taken for false.
    EXPECT_FALSE(SaveJson::Read<CharactersData>(R"({"zombieIsWorried":[true,0]})"));
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"CharactersData: member zombieIsWorried[1] is not true or false"});
}

TEST(SaveJsonRead, NestingBeyondWhatTheRecordsHoldIsRefusedWithoutWalkingIt) {
    engine::LogCapture log;
    // The root object and 15 arrays make the 16 levels allowed; one more is refused.
    EXPECT_TRUE(SaveJson::Read<PlayerStatsData>(R"({"extra":)" + Deep(15) + R"(,"health":5})"));
    // The accepted read has logged the members it lacks, and that line has to go before the next
    // list is compared.
    log.Clear();
    EXPECT_FALSE(SaveJson::Read<PlayerStatsData>(R"({"extra":)" + Deep(16) + R"(,"health":5})"));
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"PlayerStatsData nests arrays and objects deeper than 16 levels"});

    // 45,000 levels followed by another member, read on a small stack.
    const std::string hostile = R"({"extra":)" + Deep(45000) + R"(,"health":5})";
    // Here the deep value stands where a number belongs. It is refused for its kind, so the line
    // names the component and says nothing of depth.
    const std::string inAMember =
        R"({"itemPos":[{"x":)" + Deep(45000) + R"(,"y":1,"z":2}],"itemName":["A"]})";
    log.Clear();
    // A reader that called itself once for each level would need 45,000 nested calls and run out
    // of stack here. The lambda works on the log by reference, so the lines of both reads can be
    // compared afterwards.
    engine::testing::OnSmallStack([&] {
        EXPECT_FALSE(SaveJson::Read<PlayerStatsData>(hostile));
        EXPECT_FALSE(SaveJson::Read<LevelData>(inAMember));
    });
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"PlayerStatsData nests arrays and objects deeper than 16 levels",
                                        "LevelData: member itemPos[0].x is not a number"}));
}

TEST(SaveJsonRead, HostileTextCostsLittleAndLogsShortLines) {
    engine::LogCapture log;
    // An unterminated string of 4 MB: the line says what is wrong without quoting it.
    EXPECT_FALSE(SaveJson::Read<LevelData>(R"({"itemName":[")" + std::string(4 << 20, 'a')));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("LevelData is not valid JSON: ")) << log.Lines()[0];
    // The text is over four million characters long, so a line under 200 cannot have quoted it.
    EXPECT_LT(log.Lines()[0].size(), 200u);

    // 100,000 distinct members the record does not have, then one it has: one pass over them.
    std::string many = "{";
    for (int i = 0; i < 100000; ++i) {
        // Each member ends with a comma, which is valid only because the known member is added
        // after the loop and closes the object.
        many += "\"m" + std::to_string(i) + "\":0,";
    }
    many += R"("health":7})";
    log.Clear();
    const auto p = SaveJson::Read<PlayerStatsData>(many);
    ASSERT_TRUE(p);
    // The known member comes last, so a reader that gave up among the unknown ones would leave the
    // default here.
    EXPECT_EQ(p->health, 7);
    EXPECT_EQ(log.Lines().size(), 1u);  // the members it lacks
}

TEST(SaveJsonRead, MembersAreMatchedByTheirUnescapedNameAndTheLastOfTwoCounts) {
    engine::LogCapture log;
    const auto d = SaveJson::Read<InventoryData>(
        R"({"item\u004eames":["A"],"stackSize":[1],"stackSize":[2],"itemGridPos":[{"\u0078":1,"y":2}],)"
        R"("activeWeaponIndex":3})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->itemNames, std::vector<std::string>{"A"});
    EXPECT_EQ(d->stackSize, std::vector<std::int32_t>{2});
    EXPECT_EQ(d->itemGridPos[0].x, 1.0f);
    // Neither the escaped names nor the repeated member is worth a line in the log.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace BkInventory
