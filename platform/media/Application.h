#pragma once
// The world's application-level requests: quitting and opening external links. Headless there is
// nothing to quit or browse, so each request is recorded for the app loop and tests to act on.

#include "platform/core/EngineService.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class Application : public EngineService {
  public:
    explicit Application(World& /*world*/) {}

    void Quit();
    bool QuitRequested() const { return quitRequests_ > 0; }
    int QuitRequests() const { return quitRequests_; }

    // Records the address as given; an empty one opens nothing and says so in the log.
    void OpenURL(std::string_view url);
    const std::vector<std::string>& OpenedUrls() const { return urls_; }

  private:
    int quitRequests_ = 0;
    std::vector<std::string> urls_;
};

}  // namespace engine
