/*
 * Checks that quit and link requests are noted down per world, so a test can ask for them
 * afterwards and one world's quit does not reach another.
 */
#include "platform/core/Engine.h"
#include "platform/media/Application.h"

#include <gtest/gtest.h>

namespace {

using engine::Application;
using engine::World;

TEST(ApplicationTest, QuitAndLinkRequestsAreRecordedPerWorld) {
    World world;
    Application& app = world.Service<Application>();
    EXPECT_FALSE(app.QuitRequested());
    app.Quit();
    app.Quit();
    EXPECT_TRUE(app.QuitRequested());
    // Repeated requests are counted, not merged into one.
    EXPECT_EQ(app.QuitRequests(), 2);

    engine::LogCapture log;
    app.OpenURL("https://example.org/about");
    app.OpenURL("");
    // The empty address is kept in the list as well as logged.
    EXPECT_EQ(app.OpenedUrls(), (std::vector<std::string>{"https://example.org/about", ""}));
    EXPECT_EQ(log.Lines().size(), 1u) << "an empty address is noted";

    World other;
    EXPECT_FALSE(other.Service<Application>().QuitRequested());
}

}  // namespace
