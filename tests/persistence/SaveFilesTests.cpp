/*
 * Exercises writing, reading, deleting and naming of save files against a real temporary folder.
 * The engine's data folder and its write fault are shared by the whole process, so the fixture
 * sets the folder up for each test and puts both back afterwards. Tests that need damaged or
 * foreign content place raw bytes in the folder and bypass the writer, and others compare the raw
 * bytes the writer left. A refused read or write is judged by its result together with the lines
 * it logs.
 */
#include "persistence/LevelData.h"
#include "persistence/LootBoxData.h"
#include "persistence/PlayerStatsData.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveJson.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace BkInventory {
namespace {

namespace fs = std::filesystem;

class SaveFilesTest : public testing::Test {
  protected:
    // The previous folder is noted before the switch so that TearDown can restore it. Test name
    // and process id make the path unique, and the removal drops what an earlier run with the same
    // id may have left.
    void SetUp() override {
        previous_ = engine::Files::DataFolder();
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("longrail-savefiles-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        engine::Files::SetDataFolder(folder_);
    }
    void TearDown() override {
        // Cleared here as well as in the test that sets it, so a test that ends early does not
        // make the writes of later ones fail.
        engine::Files::SetWriteFault(std::nullopt);
        engine::Files::SetDataFolder(previous_);
        fs::remove_all(folder_);
    }

    // Reads in binary mode and past SaveFiles, so a byte-order mark or a changed line end would
    // show. A missing file gives an empty string, the same as an empty file.
    std::string RawFile(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The stream is a temporary, so it is closed at the end of the statement and the bytes are in
    // the file before a test reads it.
    void PutRawFile(const std::string& name, const std::string& bytes) const {
        fs::create_directories(folder_);
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    // Four arrays of equal length, so reading has nothing to cut. The value 0.1f has no exact
    // binary form and tests the float text. The second rotation has y = 1, as the constructor
    // takes w first.
    static LevelData TwoItems() {
        LevelData d;
        d.itemPos = {engine::Vec3(1, 2, 3), engine::Vec3(0.1f, 0, -7)};
        d.itemRot = {engine::Quat(1, 0, 0, 0), engine::Quat(0, 0, 1, 0)};
        d.itemName = {"Ammo", "Medkit"};
        d.itemStackSize = {30, 1};
        return d;
    }

    fs::path folder_;
    fs::path previous_;
};

// The names are spelled out because they are the names on disk: with a changed suffix, files
// already saved would no longer be found.
TEST_F(SaveFilesTest, NamesAreSceneNameThenSuffix) {
    EXPECT_EQ(SaveFiles::FileName("Level1", SaveFiles::kPlayerData), "Level1_playerData");
    EXPECT_EQ(SaveFiles::FileName("Level1", SaveFiles::kCharactersData), "Level1_charactersData");
    EXPECT_EQ(SaveFiles::FileName("Level1", SaveFiles::kInventoryData), "Level1_inventoryData");
    EXPECT_EQ(SaveFiles::FileName("Level1", SaveFiles::kItemsLevelData), "Level1_itemsLevelData");
    EXPECT_EQ(SaveFiles::FileName("Level1", SaveFiles::kLootboxData), "Level1_lootboxData");
    EXPECT_EQ(SaveFiles::FileName("Level1", SaveFiles::kPersistenceItems), "Level1_persistenceItems");
    EXPECT_EQ(SaveFiles::FileName("Level1", SaveFiles::kPersistenceLoot), "Level1_persistenceLoot");
}

TEST_F(SaveFilesTest, WritesTheJsonAloneAndReadsItBack) {
    const std::string name = SaveFiles::FileName("Level1", SaveFiles::kItemsLevelData);
    EXPECT_FALSE(SaveFiles::Exists(name));
    ASSERT_TRUE(SaveFiles::Write(name, TwoItems()));
    EXPECT_TRUE(SaveFiles::Exists(name));
    // UTF-8 with no byte-order mark: the file is exactly the record's text.
    EXPECT_EQ(RawFile(name), SaveJson::Write(TwoItems()));
    const auto back = SaveFiles::Read<LevelData>(name);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->itemName, TwoItems().itemName);
    EXPECT_EQ(back->itemStackSize, TwoItems().itemStackSize);
    EXPECT_EQ(back->itemPos[1].x, 0.1f);

    // A shorter record replaces the whole file.
    ASSERT_TRUE(SaveFiles::Write(name, LevelData{}));
    // Had the old file been overwritten without being cut, the tail of the longer text would still
    // follow the new one.
    EXPECT_EQ(RawFile(name), SaveJson::Write(LevelData{}));
}

TEST_F(SaveFilesTest, SkipsAByteOrderMark) {
    const std::string name = "Level1_persistenceLoot";
    PutRawFile(name,
               "\xEF\xBB\xBF"
               R"({"lootBoxSceneNames":"N1|","itemNames":["T1|"],"stackSize":["5|"]})");
    const auto back = SaveFiles::Read<LootBoxData>(name);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lootBoxSceneNames, "N1|");
    EXPECT_EQ(back->stackSize, std::vector<std::string>{"5|"});
}

TEST_F(SaveFilesTest, MissingEmptyOrBrokenFilesGiveNoRecordAndOneLine) {
    // TakeNew hands over the lines added since its last call, so each comparison sees the line of
    // its own read and also proves that there was only one.
    engine::LogCapture log;
    EXPECT_FALSE(SaveFiles::Read<PlayerStatsData>("Level1_playerData"));
    EXPECT_EQ(log.TakeNew(), std::vector<std::string>{"Save file \"Level1_playerData\" is missing"});

    PutRawFile("Level1_playerData", "");
    EXPECT_FALSE(SaveFiles::Read<PlayerStatsData>("Level1_playerData"));
    EXPECT_EQ(log.TakeNew(), std::vector<std::string>{"Save file \"Level1_playerData\" is empty"});

    // Three bytes long, yet empty once the mark is skipped, so it gets the same line as a file of
    // no bytes.
    PutRawFile("Level1_playerData", "\xEF\xBB\xBF");
    EXPECT_FALSE(SaveFiles::Read<PlayerStatsData>("Level1_playerData"));
    EXPECT_EQ(log.TakeNew(), std::vector<std::string>{"Save file \"Level1_playerData\" is empty"});

    // A save cut off part way.
    PutRawFile("Level1_playerData", SaveJson::Write(PlayerStatsData{}).substr(0, 40));
    EXPECT_FALSE(SaveFiles::Read<PlayerStatsData>("Level1_playerData"));
    const auto lines = log.TakeNew();
    ASSERT_EQ(lines.size(), 1u);
    // Only the start is compared; the rest of the line is the parser's account of the error.
    EXPECT_TRUE(lines[0].starts_with("Save file \"Level1_playerData\" is not valid JSON: ")) << lines[0];

    // C++ would turn true into 1; the reader takes no boolean for an integer.
    PutRawFile("Level1_playerData", R"({"health":true})");
    EXPECT_FALSE(SaveFiles::Read<PlayerStatsData>("Level1_playerData"));
    EXPECT_EQ(log.TakeNew(), std::vector<std::string>{
                                 "Save file \"Level1_playerData\": member health is not a 32-bit integer"});
}

TEST_F(SaveFilesTest, AFailedWriteKeepsTheOldFile) {
    const std::string name = "Level1_itemsLevelData";
    ASSERT_TRUE(SaveFiles::Write(name, TwoItems()));
    engine::LogCapture log;
    // Set after the first write, which has to succeed, and lifted before the file is compared. The
    // empty record has a different text, so the comparison tells which of the two is on disk.
    engine::Files::SetWriteFault(10);
    EXPECT_FALSE(SaveFiles::Write(name, LevelData{}));
    engine::Files::SetWriteFault(std::nullopt);
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_EQ(RawFile(name), SaveJson::Write(TwoItems()));
}

TEST_F(SaveFilesTest, DeleteSucceedsAlsoForAMissingFile) {
    engine::LogCapture log;
    // A missing file is already the state asked for, so the call returns true and logs nothing.
    EXPECT_TRUE(SaveFiles::Delete("Level1_persistenceItems"));
    EXPECT_TRUE(log.Lines().empty());

    ASSERT_TRUE(SaveFiles::Write("Level1_persistenceItems", TwoItems()));
    EXPECT_TRUE(SaveFiles::Delete("Level1_persistenceItems"));
    EXPECT_FALSE(SaveFiles::Exists("Level1_persistenceItems"));
    EXPECT_FALSE(SaveFiles::Read<LevelData>("Level1_persistenceItems"));
}

TEST_F(SaveFilesTest, AnOversizedFileIsRefusedByItsSizeInOneLine) {
    const std::string name = "Level1_itemsLevelData";
    PutRawFile(name, "{");
    // Grows the file to one byte above the limit without writing a buffer of that size. The text
    // would be broken JSON too, so the wording of the line shows that the size was judged first.
    fs::resize_file(folder_ / name, engine::Files::kMaxReadBytes + 1);
    engine::LogCapture log;
    EXPECT_FALSE(SaveFiles::Read<LevelData>(name));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("Refused file \"Level1_itemsLevelData\": ")) << log.Lines()[0];

    // A scene name with a line break still makes one line.
    log.Clear();
    EXPECT_FALSE(SaveFiles::Read<LevelData>("Level\n1_itemsLevelData"));
    // In the raw string the backslash and the n are two characters: the break in the name is
    // logged escaped.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{R"(Save file "Level\n1_itemsLevelData" is missing)"});
}

TEST_F(SaveFilesTest, ASceneNameThatLeavesTheFolderIsRefused) {
    engine::LogCapture log;
    const std::string name = SaveFiles::FileName("../Level1", SaveFiles::kPlayerData);
    EXPECT_FALSE(SaveFiles::Write(name, PlayerStatsData{}));
    EXPECT_FALSE(SaveFiles::Read<PlayerStatsData>(name));
    // This is where the name would lead if it were joined to the folder as it stands, so a write
    // that slipped out would be found here.
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "Level1_playerData"));
    EXPECT_EQ(log.Lines().size(), 2u);  // one line for each refusal
}

}  // namespace
}  // namespace BkInventory
