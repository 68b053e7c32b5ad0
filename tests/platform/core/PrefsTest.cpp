/*
 * Checks how stored preferences survive bad input, using a real file in a temporary data folder. A
 * test writes the file, lets the preferences load it, then looks at the values, the log lines and
 * the files left on disk. The preferences are shared static state, so the file must be in place
 * before the first access, or Reload must follow it. Numbers out of range give the caller's
 * fallback, and an unreadable file is set aside when the next write comes.
 */
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/PrefsFile.h"
#include "tests/platform/core/SmallStack.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// Gives each test its own data folder, named after the test and the process so that parallel runs
// do not share files, and restores the earlier folder afterwards.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = engine::Files::DataFolder();
        folder_ =
            fs::temp_directory_path() /
            ("longrail-prefs-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process number may have left.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        engine::Files::SetDataFolder(folder_);
        // Drops values still held from another folder; without it a test would see the preferences
        // of the one before.
        Prefs::Reload();
    }
    void TearDown() override {
        // The folder is switched back and the preferences reloaded before the deletion, so that
        // nothing still refers to the removed folder.
        engine::Files::SetDataFolder(previous_);
        Prefs::Reload();
        fs::remove_all(folder_);
    }
    void PutFile(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the caller goes on.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    std::string File(const std::string& name) const {
        // A file that cannot be opened reads as an empty string, the same as an empty file.
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path folder_;
    fs::path previous_;
};

TEST_F(PrefsTest, NumbersTheTypeCannotHoldReadAsTheFallbackWithALine) {
    // The integers sit on and just past the edges: 2147483647 and -2147483648 fit in 32 bits,
    // while -2147483649 is one too low.
    PutFile("prefs.json",
            R"({"Scene":99999999999,"low":-2147483649,"huge":18446744073709551615,"max":2147483647,)"
            R"("min":-2147483648,"far":1e300,"volume":0.5,"whole":2.0})");
    engine::LogCapture log;
    EXPECT_EQ(Prefs::GetInt("Scene", 1), 1);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Preference \"Scene\" holds 99999999999, beyond a 32-bit "
                                                    "integer; reading 1 instead"});
    EXPECT_EQ(Prefs::GetInt("low"), 0);
    EXPECT_EQ(Prefs::GetInt("huge", 7), 7);
    EXPECT_EQ(Prefs::GetInt("max"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(Prefs::GetInt("min"), -2147483647 - 1);
    // One line each for "Scene", "low" and "huge"; the two values at the limits add none.
    EXPECT_EQ(log.Lines().size(), 3u);

    EXPECT_EQ(Prefs::GetFloat("far", 0.25f), 0.25f);
    EXPECT_EQ(log.Lines().back(),
              "Preference \"far\" holds 1e+300, beyond a 32-bit float; reading 0.25 instead");
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
    // An integer may be read as a float. 2147483647 needs 31 bits and a float holds 24, so it
    // rounds up to 2147483648.
    EXPECT_EQ(Prefs::GetFloat("max"), 2147483648.0f);
    EXPECT_EQ(Prefs::GetInt("whole", 3), 3) << "a float is not an integer preference";
    // Only "far" has added a line since the count of three: a value of the wrong type gives the
    // fallback silently.
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(PrefsTest, AMalformedFileIsKeptAsideBeforeANewOneIsWritten) {
    // The text is 29 bytes long and stops after a comma, so parsing fails at byte 30, just past
    // the end.
    const std::string broken = R"({"Scene":2,"_qualityIndex":3,)";
    PutFile("prefs.json", broken);
    engine::LogCapture log;
    EXPECT_FALSE(Prefs::HasKey("Scene"));
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"Preferences file is malformed (not valid JSON at byte 30); "
                                       "starting with empty preferences"});
    EXPECT_EQ(File("prefs.json"), broken) << "reading changes nothing";

    // The first write is what moves the broken file aside; its contents are not merged into the
    // new one.
    Prefs::SetInt("Scene", 2);
    EXPECT_EQ(File("prefs.json.malformed"), broken);
    EXPECT_EQ(File("prefs.json"), R"({"Scene":2})");
    EXPECT_TRUE(log.Contains("Malformed preferences file kept as \"prefs.json.malformed\""));
    Prefs::SetInt("_qualityIndex", 1);
    EXPECT_EQ(File("prefs.json"), R"({"Scene":2,"_qualityIndex":1})");

    // A second one goes beside the first instead of over it; an empty or oversized file counts.
    for (const std::string& text : {std::string(), std::string("[1,2]"), std::string("{\"a\":tru}"),
                                    std::string("{\"a\":2e22220222}")}) {
        SCOPED_TRACE(text);
        PutFile("prefs.json", text);
        // Reload makes the preferences parse the file just put there, and the write after it sets
        // that file aside under the next free number.
        Prefs::Reload();
        Prefs::SetString("name", "rail");
    }
    EXPECT_EQ(File("prefs.json.malformed"), broken);
    EXPECT_EQ(File("prefs.json.malformed.1"), "");
    EXPECT_EQ(File("prefs.json.malformed.2"), "[1,2]");
    EXPECT_EQ(File("prefs.json.malformed.3"), "{\"a\":tru}");
    // This text is valid JSON syntax, but its exponent is too large for a double, hence the
    // separate reason in the log.
    EXPECT_EQ(File("prefs.json.malformed.4"), "{\"a\":2e22220222}");
    EXPECT_TRUE(
        log.Contains("Preferences file is malformed (a number beyond the range of a double); starting "
                     "with empty preferences"));
    EXPECT_EQ(File("prefs.json"), R"({"name":"rail"})");

    { std::ofstream(folder_ / "prefs.json", std::ios::binary) << "{"; }
    // Grows the file to one byte over the read limit without writing that much text. The size
    // alone is then compared, as the test helper would have to load it all.
    fs::resize_file(folder_ / "prefs.json", engine::Files::kMaxReadBytes + 1);
    Prefs::Reload();
    Prefs::SetInt("Scene", 2);
    EXPECT_EQ(fs::file_size(folder_ / "prefs.json.malformed.5"), engine::Files::kMaxReadBytes + 1);
}

TEST_F(PrefsTest, AFileNestedDeeperThanPreferencesCanBeIsRefusedAndTheNextWriteWorks) {
    const std::string deep =
        R"({"a":)" + std::string(45000, '[') + std::string(45000, ']') + R"(,"Scene":2})";
    PutFile("prefs.json", deep);
    engine::LogCapture log;
    // This is the first access after the file was written, so the parse happens on the small
    // stack. A parser that recursed once per level would have to go 45000 calls deep there.
    engine::testing::OnSmallStack([] { Prefs::SetInt("_qualityIndex", 2); });
    EXPECT_TRUE(
        log.Contains("Preferences file is malformed (nests arrays and objects deeper than 16 levels); "
                     "starting with empty preferences"));
    EXPECT_EQ(File("prefs.json"), R"({"_qualityIndex":2})");
    EXPECT_EQ(File("prefs.json.malformed"), deep);

    std::string fault;
    // The outer object is a level too: with 15 arrays it makes 16, the deepest accepted, and with
    // 16 arrays it makes 17.
    const std::string fifteen = R"({"a":)" + std::string(15, '[') + std::string(15, ']') + "}";
    EXPECT_TRUE(engine::PrefsFile::Read(fifteen, fault)) << fault;
    EXPECT_FALSE(
        engine::PrefsFile::Read(R"({"a":)" + std::string(16, '[') + std::string(16, ']') + "}", fault));
}

}  // namespace
