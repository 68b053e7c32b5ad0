/*
 * Checks how named text files are written, read, deleted and set aside in a data folder, and how
 * preferences are stored on top of that. Each test gets a folder of its own and reaches the code
 * through static calls, so the folder, the injected faults and the loaded preferences are shared
 * state that the fixture sets up and clears. Failures are provoked by fault settings or by placing
 * raw files, then judged by the return value, the captured log lines and what is left on disk.
 */
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Files;

// SetUp removes the folder and does not create it again, so a test's first WriteText also has to
// create it. Tests that place files directly create it themselves.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests running side by side in separate processes
        // do not share a folder.
        folder = fs::temp_directory_path() /
                 ("longrail-files-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        Files::SetDataFolder(folder);
        // Preferences are held in memory for the whole process; without this, values from an
        // earlier test would show up here.
        engine::Prefs::Reload();
    }
    void TearDown() override {
        // The faults are process-wide too. Clearing them here covers a test that stops at a failed
        // ASSERT before it clears its own.
        Files::SetWriteFault(std::nullopt);
        Files::SetStepFault(std::nullopt);
        fs::remove_all(folder);
    }
    // Goes around Files on purpose, so it can place names Files refuses and does not set off the
    // clean-up a first write does. The stream is a temporary, so the file is closed by the end of
    // the statement.
    void PutRawFile(const std::string& name, const std::string& bytes) const {
        fs::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    fs::path folder;
};

TEST_F(FilesTest, WriteReadExistsDelete) {
    EXPECT_FALSE(Files::Exists("a.json"));
    EXPECT_FALSE(Files::ReadText("a.json").has_value());
    ASSERT_TRUE(Files::WriteText("a.json", "{\"x\":1}"));
    EXPECT_TRUE(Files::Exists("a.json"));
    EXPECT_EQ(Files::ReadText("a.json"), "{\"x\":1}");
    EXPECT_TRUE(Files::Delete("a.json"));
    EXPECT_FALSE(Files::Exists("a.json"));
    EXPECT_TRUE(Files::Delete("a.json")) << "deleting a missing file succeeds silently";
}

TEST_F(FilesTest, ReadSkipsAByteOrderMark) {
    fs::create_directories(folder);
    // The three bytes EF BB BF are the UTF-8 byte order mark; the brace after them is no hex
    // digit, so it ends the last escape.
    std::ofstream(folder / "bom.json", std::ios::binary) << "\xEF\xBB\xBF{}";
    EXPECT_EQ(Files::ReadText("bom.json"), "{}");
}

TEST_F(FilesTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    ASSERT_TRUE(Files::WriteText("save.json", "old contents"));
    Files::SetWriteFault(3);
    engine::LogCapture log;
    EXPECT_FALSE(Files::WriteText("save.json", "new contents that never fully arrive"));
    Files::SetWriteFault(std::nullopt);
    EXPECT_EQ(Files::ReadText("save.json"), "old contents");
    EXPECT_FALSE(fs::exists(folder / "save.json.tmp"));
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(FilesTest, AFailureAtAnyStepIsReportedWithItsReasonAndKeepsTheOldFile) {
    // One row per step of a write, in the order the steps happen. Up to the rename the old file
    // must survive; after it the new text is in place although the write reports failure. The
    // EXDEV row stops at the colon, so the system's wording for that error is not checked.
    const struct {
        engine::FileStep step;
        int error;
        const char* says;
        bool replaced;  // the new file is in place, only its flush to the device is not known
    } cases[] = {
        {engine::FileStep::Open, EACCES, "creating the temporary file failed: Permission denied", false},
        {engine::FileStep::Write, ENOSPC, "writing the temporary file failed: No space left on device",
         false},
        {engine::FileStep::Sync, EIO, "flushing the temporary file to the device failed: Input/output error",
         false},
        {engine::FileStep::Close, EIO, "closing the temporary file failed: Input/output error", false},
        {engine::FileStep::Rename, EXDEV, "putting the new file in place of the old one failed: ", false},
        {engine::FileStep::SyncFolder, EIO,
         "flushing the data folder to the device failed: Input/output error", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // Puts the old text back for every row, which also shows that the fault of the row before
        // is cleared.
        ASSERT_TRUE(Files::WriteText("save", "old"));
        Files::SetStepFault(c.step, c.error);
        engine::LogCapture log;
        EXPECT_FALSE(Files::WriteText("save", "new"));
        Files::SetStepFault(std::nullopt);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Lines()[0].starts_with("Could not write file \"save\": ")) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.says), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(Files::ReadText("save"), c.replaced ? "new" : "old");
        EXPECT_FALSE(fs::exists(folder / "save.tmp"));
    }
}

TEST_F(FilesTest, TheFirstWriteRemovesTemporaryFilesAnInterruptedWriteLeft) {
    PutRawFile("Level1_playerData.tmp", "half a sa");
    PutRawFile("prefs.json.tmp", "");
    PutRawFile("Level1_playerData", "{}");
    fs::create_directories(folder / "kept.tmp");  // not a file: not ours
    engine::LogCapture log;
    // Reading comes before any write here, to show that the clean-up belongs to the first write
    // and not to setting the folder or reading from it.
    EXPECT_EQ(Files::ReadText("Level1_playerData"), "{}");
    EXPECT_TRUE(fs::exists(folder / "prefs.json.tmp")) << "reading leaves the folder as it is";

    ASSERT_TRUE(Files::WriteText("other", "x"));
    EXPECT_FALSE(fs::exists(folder / "Level1_playerData.tmp"));
    EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));
    EXPECT_TRUE(fs::exists(folder / "kept.tmp"));
    EXPECT_EQ(Files::ReadText("Level1_playerData"), "{}");
    EXPECT_TRUE(log.Contains("Removed \"prefs.json.tmp\", left behind by an interrupted write"));
    // One line for each of the two files removed; the kept folder adds none.
    EXPECT_EQ(log.Lines().size(), 2u);

    // Once per folder: a temporary file that turns up later is some write's own.
    PutRawFile("late.tmp", "");
    ASSERT_TRUE(Files::WriteText("other", "y"));
    EXPECT_TRUE(fs::exists(folder / "late.tmp"));
    // The writer's temporary names are not names a caller may use.
    EXPECT_FALSE(Files::WriteText("late.tmp", "z"));
    EXPECT_FALSE(Files::ReadText("late.tmp"));
}

TEST_F(FilesTest, AFileFarLargerThanAnySaveIsRefusedByItsSize) {
    fs::create_directories(folder);
    { std::ofstream(folder / "huge", std::ios::binary) << "{"; }
    // One byte over the limit is refused, and below, a file of exactly the limit is read in full,
    // so the limit itself is allowed.
    fs::resize_file(folder / "huge", Files::kMaxReadBytes + 1);  // sparse: costs no disk
    engine::LogCapture log;
    EXPECT_FALSE(Files::ReadText("huge"));
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"Refused file \"huge\": " + std::to_string(Files::kMaxReadBytes + 1) +
                                       " bytes, more than the " + std::to_string(Files::kMaxReadBytes) +
                                       " a data file may hold"});
    fs::resize_file(folder / "huge", Files::kMaxReadBytes);
    EXPECT_EQ(Files::ReadText("huge")->size(), Files::kMaxReadBytes);
}

TEST_F(FilesTest, AFileThatCannotBeReadSaysWhyAndAMissingOneSaysNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(Files::ReadText("missing"));
    EXPECT_TRUE(log.Lines().empty());
    // A folder under the file's name exists but cannot be read as a file, which gives a real read
    // error without touching permissions.
    fs::create_directories(folder / "Level1_playerData");
    EXPECT_FALSE(Files::ReadText("Level1_playerData"));
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"Could not read file \"Level1_playerData\": Is a directory"});
}

// KeepAside renames the file and returns its new name. The first goes to ".malformed"; with that
// name taken, the second goes to ".malformed.1" and the first copy stays untouched. With nothing
// left to move, the last call returns no name and logs one line.
TEST_F(FilesTest, KeepAsideTakesTheFirstFreeName) {
    ASSERT_TRUE(Files::WriteText("prefs.json", "one"));
    EXPECT_EQ(Files::KeepAside("prefs.json", ".malformed"), "prefs.json.malformed");
    ASSERT_TRUE(Files::WriteText("prefs.json", "two"));
    EXPECT_EQ(Files::KeepAside("prefs.json", ".malformed"), "prefs.json.malformed.1");
    EXPECT_FALSE(Files::Exists("prefs.json"));
    EXPECT_EQ(Files::ReadText("prefs.json.malformed"), "one");
    EXPECT_EQ(Files::ReadText("prefs.json.malformed.1"), "two");
    engine::LogCapture log;
    EXPECT_FALSE(Files::KeepAside("prefs.json", ".malformed"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(FilesTest, NamesThatLeaveTheDataFolderAreRefused) {
    engine::LogCapture log;
    EXPECT_FALSE(Files::WriteText("../escape.json", "x"));
    // Joining an absolute path to a folder with std::filesystem drops the folder, so such a name
    // would otherwise reach outside it.
    EXPECT_FALSE(Files::ReadText("/etc/passwd").has_value());
    EXPECT_FALSE(Files::WriteText("", "x"));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.json"));

    // The name is outside text: quoted, so a line break in it cannot split the log line.
    log.Clear();
    EXPECT_FALSE(Files::WriteText("../two\nlines", "x"));
    // In the raw string the backslash and the n are two characters: the log must show the line
    // break escaped.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{R"(Refused file name: "../two\nlines")"});
}

TEST_F(FilesTest, PrefsPersistAcrossReloadsAndSurviveAMalformedFile) {
    engine::Prefs::SetInt("Scene", 2);
    engine::Prefs::SetFloat("volume", 0.5f);
    engine::Prefs::SetString("name", "rail");
    // Drops what memory holds, so the values checked next must have come from the file.
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("Scene"), 2);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(engine::Prefs::GetString("name"), "rail");
    EXPECT_EQ(engine::Prefs::GetInt("missing", 9), 9);

    ASSERT_TRUE(Files::WriteText(engine::Prefs::kFileName, "{not json"));
    engine::Prefs::Reload();
    // The capture starts after Reload and still sees the message, so the file is parsed at the
    // first lookup and not by Reload itself.
    engine::LogCapture log;
    EXPECT_FALSE(engine::Prefs::HasKey("Scene"));
    EXPECT_TRUE(log.Contains(
        "Preferences file is malformed (not valid JSON at byte 3); starting with empty preferences"));
}

}  // namespace
