/*
 * Holds the scenes in the order they were added and at most one waiting load. A request by name
 * resolves to an index and goes through the request by index, and TakePending later hands that
 * index over.
 */
#include "platform/core/SceneList.h"

#include "platform/core/Log.h"

#include <utility>

namespace engine {

int SceneList::Add(std::string name, Builder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(scenes_.size()) - 1;
}

std::string SceneList::NameOf(int buildIndex) const {
    return Contains(buildIndex) ? scenes_[static_cast<std::size_t>(buildIndex)].name : std::string();
}

SceneList::Builder SceneList::BuilderOf(int buildIndex) const {
    return Contains(buildIndex) ? scenes_[static_cast<std::size_t>(buildIndex)].builder : Builder();
}

bool SceneList::Request(int buildIndex) {
    if (!Contains(buildIndex)) {
        Log::Write("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    // A later request replaces one still waiting.
    pending_ = buildIndex;
    return true;
}

bool SceneList::Request(std::string_view name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            // With duplicate names the scene added first wins.
            return Request(static_cast<int>(i));
        }
    }
    Log::Write("Scene '" + std::string(name) + "' is not in the build list");
    return false;
}

// The exchange empties pending_; merely moving from an optional would leave it engaged.
std::optional<int> SceneList::TakePending() { return std::exchange(pending_, std::nullopt); }

}  // namespace engine
