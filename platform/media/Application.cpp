/*
 * Turns quit and link requests into a running count and a list that later calls only add to.
 */
#include "platform/media/Application.h"

#include "platform/core/Log.h"

namespace engine {

void Application::Quit() { ++quitRequests_; }

void Application::OpenURL(std::string_view url) {
    // An empty address is stored too, before it is logged.
    urls_.emplace_back(url);
    if (url.empty()) {
        Log::Write("Application: open-link request with an empty address; nothing opened");
    }
}

}  // namespace engine
