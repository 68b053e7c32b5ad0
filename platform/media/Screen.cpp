/*
 * Holds the current display mode; both the game's requests and outside display changes go through
 * Apply, which keeps the UI's size in step with it.
 */
#include "platform/media/Screen.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UiScreen.h"

#include <string>

namespace engine {

Screen::Screen(World& world)
    : resolutions{{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}},
      world_(world),
      current_{world.Definition().screen.width, world.Definition().screen.height, 60} {
    // Gives the UI the starting size, before any change is made.
    Apply(current_, fullScreen_);
}

void Screen::Apply(Resolution mode, bool fullScreen) {
    current_ = mode;
    fullScreen_ = fullScreen;
    world_.Service<UiScreen>().size = Vec2{static_cast<float>(mode.width), static_cast<float>(mode.height)};
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    Request request{width, height, fullScreen, false};
    if (width < 1 || height < 1) {
        Log::Write("Screen: refused resolution " + std::to_string(width) + " x " + std::to_string(height));
    } else {
        // Keeps the current refresh rate: after SetCurrent with 120 Hz, a request stays at 120.
        Apply({width, height, current_.refreshRate}, fullScreen);
        request.applied = true;
    }
    // Refused requests are recorded too, with applied still false.
    requests_.push_back(request);
}

void Screen::SetCurrent(Resolution mode, bool fullScreen) {
    if (mode.width < 1 || mode.height < 1) {
        return;
    }
    Apply(mode, fullScreen);
}

}  // namespace engine
