/*
 * Checks the screen size a world keeps and how it can be changed. SetResolution acts as a game's
 * request: it is checked, applied if usable and recorded either way. SetCurrent puts a resolution
 * in place directly. The UI reads its size from the same service, so both ways of changing it show
 * in the layout.
 */
#include "platform/core/Engine.h"
#include "platform/media/Screen.h"
#include "platform/ui/UiScreen.h"

#include <gtest/gtest.h>

namespace {

using engine::Screen;
using engine::World;

TEST(ScreenTest, ResolutionRequestsApplyAndAreRecorded) {
    World world;
    Screen& screen = world.Service<Screen>();
    EXPECT_FALSE(screen.resolutions.empty());
    // The size a world has when its definition sets none.
    EXPECT_EQ(screen.CurrentResolution(), (engine::Resolution{1920, 1080, 60}));

    screen.SetResolution(1280, 720, false);
    EXPECT_EQ(screen.Width(), 1280);
    EXPECT_EQ(screen.Height(), 720);
    EXPECT_FALSE(screen.FullScreen());
    EXPECT_EQ(screen.CurrentResolution().refreshRate, 60) << "the refresh rate is not asked for";

    engine::LogCapture log;
    screen.SetResolution(0, 720, true);
    EXPECT_EQ(screen.Width(), 1280) << "a zero-wide screen is refused";
    EXPECT_EQ(log.Lines().size(), 1u);

    // The refused request is listed too, with its original width of 0 and applied left false.
    ASSERT_EQ(screen.Requests().size(), 2u);
    EXPECT_TRUE(screen.Requests()[0].applied);
    EXPECT_FALSE(screen.Requests()[0].fullScreen);
    EXPECT_FALSE(screen.Requests()[1].applied);
    EXPECT_EQ(screen.Requests()[1].width, 0);
}

TEST(ScreenTest, EachWorldHasItsOwnScreen) {
    World first;
    World second;
    first.Service<Screen>().SetResolution(640, 480, true);
    // The second world still has its default width after the first one changed.
    EXPECT_EQ(second.Service<Screen>().Width(), 1920);
}

TEST(ScreenTest, TheUiIsLaidOutOverTheCurrentResolution) {
    World world;
    Screen& screen = world.Service<Screen>();
    screen.SetResolution(1280, 720, true);
    EXPECT_EQ(engine::UiScreen::SizeOf(world), (engine::Vec2{1280.0f, 720.0f}));
    screen.SetCurrent({800, 600, 60});
    // The size is read anew on each call, so the earlier 1280 x 720 is not kept.
    EXPECT_EQ(engine::UiScreen::SizeOf(world), (engine::Vec2{800.0f, 600.0f}));
}

}  // namespace
