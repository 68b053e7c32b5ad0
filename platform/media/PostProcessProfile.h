#pragma once
// A post-processing look: a named set of effects (bloom, blur, colour grading…), each switched on or
// off and with a strength. Volumes share profiles, so components hold them as PostProcessProfilePtr.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PostProcessProfile {
  public:
    struct Effect {
        std::string name;
        bool enabled = true;
        float intensity = 1.0f;
    };

    explicit PostProcessProfile(std::string name);
    static std::shared_ptr<PostProcessProfile> Make(std::string name, std::vector<Effect> effects = {});

    std::string name;

    // Adds the effect, or updates it when the profile already has one of that name.
    void SetEffect(std::string_view effect, bool enabled, float intensity = 1.0f);
    bool HasEffect(std::string_view effect) const;
    bool IsEffectEnabled(std::string_view effect) const;
    const Effect* FindEffect(std::string_view effect) const;
    const std::vector<Effect>& Effects() const { return effects_; }

  private:
    std::vector<Effect> effects_;
};

using PostProcessProfilePtr = std::shared_ptr<PostProcessProfile>;

}  // namespace engine
