#pragma once
// The world's display: the modes the device supports (in the platform's order), the current mode,
// the size the game draws at (which the UI and cameras read) and every resolution request made.
// A request takes effect at once; one with a size below 1 pixel is refused with a log line.

#include "platform/core/EngineService.h"
#include "platform/media/Resolution.h"

#include <vector>

namespace engine {

class World;

class Screen : public EngineService {
  public:
    struct Request {
        int width = 0;
        int height = 0;
        bool fullScreen = true;
        bool applied = false;
    };

    // A display at 60 Hz, at the world definition's screen size (1920 × 1080 unless it says
    // otherwise), offering 1280 × 720, 1600 × 900 and 1920 × 1080.
    explicit Screen(World& world);

    std::vector<Resolution> resolutions;

    const Resolution& CurrentResolution() const { return current_; }
    int Width() const { return current_.width; }
    int Height() const { return current_.height; }
    bool FullScreen() const { return fullScreen_; }

    void SetResolution(int width, int height, bool fullScreen);
    const std::vector<Request>& Requests() const { return requests_; }

    // For the window driver and tests: the display changed without the game asking (a rotated
    // phone, a resized window). Sizes below 1 pixel are ignored.
    void SetCurrent(Resolution mode, bool fullScreen = true);

  private:
    // The UI lays screen-space canvases out over the current mode.
    void Apply(Resolution mode, bool fullScreen);

    World& world_;
    Resolution current_;
    bool fullScreen_ = true;
    std::vector<Request> requests_;
};

}  // namespace engine
