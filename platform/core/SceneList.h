#pragma once
// The build list of scenes (name, builder; a scene's build index is its position in the list),
// which of them is active and which load is waiting for the end of the frame. It only keeps the
// list: the world tears the old scene down and runs the builder.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class SceneList {
  public:
    using Builder = std::function<void(World&)>;

    // Adds a scene to the build list and returns its build index.
    int Add(std::string name, Builder builder);
    std::size_t Count() const { return scenes_.size(); }
    bool Contains(int buildIndex) const { return buildIndex >= 0 && buildIndex < static_cast<int>(Count()); }
    // Empty for an index not in the list.
    std::string NameOf(int buildIndex) const;
    // A copy, so that a builder may add scenes to the list it came from.
    Builder BuilderOf(int buildIndex) const;

    // Asks for a load; false (and a log line) for a scene not in the list.
    bool Request(int buildIndex);
    bool Request(std::string_view name);
    bool HasPending() const { return pending_.has_value(); }
    // The waiting load, which is no longer waiting afterwards.
    std::optional<int> TakePending();

    int Active() const { return active_; }
    void SetActive(int buildIndex) { active_ = buildIndex; }

  private:
    struct Scene {
        std::string name;
        Builder builder;
    };
    std::vector<Scene> scenes_;
    int active_ = -1;
    std::optional<int> pending_;
};

}  // namespace engine
