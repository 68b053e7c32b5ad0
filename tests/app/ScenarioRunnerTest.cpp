// The scenario runner: scenario files read or refused with a line naming the fault, expectations
// met and failed by name, and plays that repeat frame for frame under one seed and part ways under
// another.

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Every play starts from an empty data folder of its own.
class ScenarioRunnerTest : public ::testing::Test {
  protected:
    ScenarioRunnerTest() { Fresh(); }
    ~ScenarioRunnerTest() override { std::filesystem::remove_all(folder_); }
    void Fresh() {
        std::filesystem::remove_all(folder_);
        engine::Files::SetDataFolder(folder_);
        engine::Prefs::Reload();
    }
    app::PlayResult Play(const std::string& text, std::optional<std::uint32_t> seed = std::nullopt) {
        Fresh();
        const auto scenario = app::Scenario::Parse(text, "test");
        EXPECT_TRUE(scenario.has_value()) << text;
        return scenario ? app::ScenarioRunner::Play(*scenario, seed) : app::PlayResult{};
    }

    // Named after the test: the test runner plays several at once, each now writing saves.
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() /
        (std::string("longrail-scenario-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(ScenarioRunnerTest, AFaultyScenarioIsRefusedWithALineNamingTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"steps\": [", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{\"name\": \"x\"}", "no \"steps\" list"},
        {"{\"steps\": 4}", "\"steps\" is not a list"},
        {"{\"steps\": [], \"speed\": 2}", "unknown member \"speed\""},
        {"{\"frame\": 0, \"steps\": []}", "\"frame\" is not within"},
        {"{\"seed\": -1, \"steps\": []}", "\"seed\" is negative"},
        {"{\"steps\": [{\"do\": \"tap\", \"key\": \"E\"}]}", "step 1: needs \"at\""},
        {"{\"steps\": [{\"at\": 1, \"do\": \"tap\", \"key\": \"Banana\"}]}",
         "step 1: unknown key \"Banana\""},
        {"{\"steps\": [{\"at\": 1}, {\"at\": 1, \"do\": \"fly\"}]}",
         "step 1: needs one of \"do\" and \"expect\""},
        {"{\"steps\": [{\"at\": 1, \"do\": \"tap\", \"key\": \"E\"}, {\"at\": 1, \"do\": \"fly\"}]}",
         "step 2: unknown action \"fly\""},
        {"{\"steps\": [{\"at\": 1, \"expect\": \"health\", \"min\": 5, \"max\": 1}]}",
         "\"min\" is above \"max\""},
        {"{\"steps\": [{\"at\": \"soon\", \"do\": \"tap\", \"key\": \"E\"}]}",
         "step 1: \"at\" is not a number"},
        {"{\"steps\": [{\"at\": 1, \"do\": \"mouse\", \"button\": 7}]}", "needs \"button\" 0, 1 or 2"},
        {"{\"steps\": [{\"at\": 1, \"do\": \"turn\"}]}", "step 1: needs \"target\""},
        {"{\"steps\": [{\"at\": 1, \"do\": \"drag\", \"target\": \"item:Wood\"}]}", "step 1: needs \"to\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        EXPECT_FALSE(app::Scenario::Parse(c.text, "bad.json").has_value());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Lines()[0].starts_with("Scenario \"bad.json\" not played: ")) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.fault), std::string::npos) << log.Lines()[0];
    }
    engine::LogCapture log;
    EXPECT_FALSE(app::Scenario::Load(folder_ / "missing.json").has_value());
    EXPECT_NE(log.Lines().at(0).find("cannot be read"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, StepsComeInTimeOrderAndTheLengthCoversTheLast) {
    const auto scenario = app::Scenario::Parse(
        R"({"steps": [{"at": 2, "do": "press", "key": "W"}, {"at": 0.5, "do": "axis", "axis": "Vertical", "value": 1},
                      {"at": 2, "expect": "log", "text": "x"}]})",
        "order");
    ASSERT_TRUE(scenario.has_value());
    ASSERT_EQ(scenario->steps.size(), 3u);
    EXPECT_EQ(scenario->steps[0].kind, app::ScenarioStep::Kind::Axis);
    EXPECT_EQ(scenario->steps[1].kind, app::ScenarioStep::Kind::Press) << "same time: the file's order";
    EXPECT_EQ(scenario->steps[2].kind, app::ScenarioStep::Kind::ExpectLog);
    EXPECT_DOUBLE_EQ(scenario->length, 3.0);
    EXPECT_EQ(scenario->name, "order");
}

TEST_F(ScenarioRunnerTest, ExpectationsAreMetOrFailedByName) {
    const app::PlayResult result = Play(R"({"scene": 0, "steps": [
        {"at": 0.5, "do": "click", "target": "Continue Button"},
        {"at": 1.0, "expect": "scene", "equals": 1},
        {"at": 1.0, "expect": "log", "text": "MAX SDK Initialized"},
        {"at": 1.0, "expect": "health", "min": 1},
        {"at": 1.0, "expect": "altitude", "min": 1},
        {"at": 1.0, "expect": "log", "text": "A line nobody writes"},
        {"at": 4.5, "expect": "scene", "equals": 2},
        {"at": 4.5, "expect": "health", "equals": 100}]})");
    EXPECT_EQ(result.expectations, 7);
    ASSERT_EQ(result.failures.size(), 3u);
    EXPECT_NE(result.failures[0].find("expect health ≥ 1 (not in this scene)"), std::string::npos);
    EXPECT_NE(result.failures[1].find("expect altitude ≥ 1 (no such value)"), std::string::npos);
    EXPECT_NE(result.failures[2].find("expect log \"A line nobody writes\""), std::string::npos);
    EXPECT_EQ(result.hashes.size(), 275u);
}

TEST_F(ScenarioRunnerTest, OneSeedPlaysAlikeFrameForFrameAndAnotherPartsWays) {
    // Straight into the railway: its crates fill with random loot.
    const std::string walk = R"({"scene": 2, "length": 3, "steps": [
        {"at": 0.2, "do": "click", "target": "Skip Button"},
        {"at": 0.5, "do": "axis", "axis": "Vertical", "value": 1},
        {"at": 1.5, "do": "clear", "axis": "Vertical"},
        {"at": 1.5, "do": "motion", "x": 40, "y": 0}]})";
    const app::PlayResult first = Play(walk, 11);
    const app::PlayResult again = Play(walk, 11);
    const app::PlayResult other = Play(walk, 12);
    ASSERT_EQ(first.hashes.size(), 150u);
    EXPECT_EQ(first.hashes, again.hashes);
    ASSERT_EQ(other.hashes.size(), first.hashes.size());
    EXPECT_NE(other.hashes.front(), first.hashes.front()) << "the loot differs from the first frame";
}

// A turn faces the body the way a walk then goes; one to nothing is noted and changes nothing.
TEST_F(ScenarioRunnerTest, ATurnSendsTheWalkTowardsTheObjectFacedOrNowhereNew) {
    // The rifle ammunition lies on the shelf behind the driver's place, to the left.
    const app::PlayResult result = Play(R"({"scene": 2, "length": 2, "steps": [
        {"at": 0.2, "do": "click", "target": "Skip Button"},
        {"at": 0.3, "do": "turn", "target": "Nothing Of That Name"},
        {"at": 0.3, "do": "turn", "target": "Rifle Ammo"},
        {"at": 0.4, "do": "axis", "axis": "Vertical", "value": 1},
        {"at": 0.8, "do": "clear", "axis": "Vertical"},
        {"at": 1.0, "expect": "player.x", "max": -0.05},
        {"at": 1.0, "expect": "player.z", "max": -0.05}]})");
    EXPECT_TRUE(result.Passed()) << (result.failures.empty() ? "" : result.failures.front());
}

// The default scenario walks the whole game: weapon switches by key and by button, the ride, a
// fight, searching the body and dragging its loot, the turret, a death and a respawn.
TEST_F(ScenarioRunnerTest, TheDefaultScenarioPasses) {
    const auto scenario = app::Scenario::Load(LONGRAIL_DEFAULT_SCENARIO);
    ASSERT_TRUE(scenario.has_value());
    Fresh();
    const app::PlayResult result = app::ScenarioRunner::Play(*scenario);
    EXPECT_GT(result.expectations, 40);
    for (const std::string& failure : result.failures) {
        ADD_FAILURE() << failure;
    }
}

}  // namespace
