#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::Files;

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("longrail-files-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        Files::SetDataFolder(folder);
        engine::Prefs::Reload();
    }
    void TearDown() override {
        Files::SetWriteFault(std::nullopt);
        fs::remove_all(folder);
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

TEST_F(FilesTest, NamesThatLeaveTheDataFolderAreRefused) {
    engine::LogCapture log;
    EXPECT_FALSE(Files::WriteText("../escape.json", "x"));
    EXPECT_FALSE(Files::ReadText("/etc/passwd").has_value());
    EXPECT_FALSE(Files::WriteText("", "x"));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.json"));
}

TEST_F(FilesTest, PrefsPersistAcrossReloadsAndSurviveAMalformedFile) {
    engine::Prefs::SetInt("Scene", 2);
    engine::Prefs::SetFloat("volume", 0.5f);
    engine::Prefs::SetString("name", "rail");
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("Scene"), 2);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(engine::Prefs::GetString("name"), "rail");
    EXPECT_EQ(engine::Prefs::GetInt("missing", 9), 9);

    ASSERT_TRUE(Files::WriteText(engine::Prefs::kFileName, "{not json"));
    engine::Prefs::Reload();
    engine::LogCapture log;
    EXPECT_FALSE(engine::Prefs::HasKey("Scene"));
    EXPECT_TRUE(log.Contains("Preferences file is malformed; starting with empty preferences"));
}

}  // namespace
