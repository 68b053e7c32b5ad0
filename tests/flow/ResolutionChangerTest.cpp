/*
 * Checks how ResolutionChanger fills a dropdown from the screen's modes, selects an entry and
 * turns the chosen text back into a resolution request. Build has to run first in a test, since
 * the members are null until then: it sets the screen, adds both components and pumps the frame
 * that fills the list. It then clears the log, so later checks see only what came after the start.
 */
#include "flow/ResolutionChanger.h"
#include "platform/media/Screen.h"
#include "platform/ui/Dropdown.h"
#include "tests/flow/FlowFixture.h"

namespace {

class ResolutionChangerTest : public FlowTest {
  protected:
    void Build(std::vector<engine::Resolution> modes, engine::Resolution current) {
        engine::Screen& screen = world.Service<engine::Screen>();
        screen.resolutions = std::move(modes);
        screen.SetCurrent(current);
        engine::Object& object = world.CreateObject("Resolution dropdown");
        dropdown = object.AddComponent<engine::Dropdown>();
        changer = object.AddComponent<ResolutionChanger>();
        // Attached before the frame below, so the selection made at the start is counted as the
        // first change.
        dropdown->onValueChanged.AddListener([this] { ++changes; });
        Pump(1);
        log.Clear();
    }
    std::vector<std::string> Options() const {
        std::vector<std::string> texts;
        for (const auto& option : dropdown->options) {
            texts.push_back(option.text);
        }
        return texts;
    }

    engine::Dropdown* dropdown = nullptr;
    ResolutionChanger* changer = nullptr;
    int changes = 0;
};

TEST_F(ResolutionChangerTest, ListsEveryModeAndSelectsTheLastMatchingTheScreen) {
    // 1920x1080 stands at index 1 and at index 2. The search goes on past the first hit, so 2 is
    // selected although index 1 has the screen's own refresh rate.
    Build({{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 144}, {2560, 1440, 60}}, {1920, 1080, 60});
    EXPECT_EQ(Options(), (std::vector<std::string>{"1280x720", "1920x1080", "1920x1080", "2560x1440"}));
    EXPECT_EQ(dropdown->Value(), 2) << "the refresh rate is not compared";
    EXPECT_EQ(changes, 1) << "through the dropdown's normal change";
}

TEST_F(ResolutionChangerTest, NoMatchingModeSelectsTheFirstEntry) {
    Build({{1280, 720, 60}, {1600, 900, 60}}, {800, 600, 60});
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(changes, 1) << "−1 is a change that lands on the first entry";
}

TEST_F(ResolutionChangerTest, ChangeResolutionAppliesTheChosenEntry) {
    Build({{1280, 720, 60}, {1920, 1080, 60}}, {1920, 1080, 60});
    changer->fullscreen = false;
    dropdown->SetValue(0);
    changer->ChangeResolution();
    // The entry is logged as it stands, then the two parts around the x; the request is made after
    // that.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"1280x720", "1280 : 720"}));
    const engine::Screen& screen = world.Service<engine::Screen>();
    ASSERT_FALSE(screen.Requests().empty());
    EXPECT_EQ(screen.Requests().back().width, 1280);
    EXPECT_EQ(screen.Requests().back().height, 720);
    EXPECT_FALSE(screen.Requests().back().fullScreen);
    EXPECT_EQ(screen.Width(), 1280);
}

TEST_F(ResolutionChangerTest, AnEntryThatIsNotTwoNumbersChangesNothing) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // Begins with the closing quote, so a row supplies only the opening words and the entry
    // itself.
    const std::string refused = "\" is not width x height; the resolution stays";
    // The log shows how far each text gets. Without an x there is no line with two parts; with
    // one, the parts are logged before they are refused. Spaces around the x are kept and make the
    // entry invalid, as does a width too large for an int.
    const Case cases[] = {
        {"Auto", {"Auto", "Resolution \"Auto" + refused}},
        {"1280x", {"1280x", "1280 : ", "Resolution \"1280x" + refused}},
        {"widexhigh", {"widexhigh", "wide : high", "Resolution \"widexhigh" + refused}},
        {"1280 x 720", {"1280 x 720", "1280  :  720", "Resolution \"1280 x 720" + refused}},
        {"99999999999x720",
         {"99999999999x720", "99999999999 : 720", "Resolution \"99999999999x720" + refused}},
    };
    Build({{1280, 720, 60}}, {1280, 720, 60});
    const std::size_t requestsBefore = world.Service<engine::Screen>().Requests().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The list is replaced directly while the selected index stays 0, so the new text is the
        // chosen entry.
        dropdown->options = {{c.text, {}}};
        log.Clear();
        changer->ChangeResolution();
        EXPECT_EQ(log.Lines(), c.lines);
    }
    EXPECT_EQ(world.Service<engine::Screen>().Requests().size(), requestsBefore);
}

}  // namespace
