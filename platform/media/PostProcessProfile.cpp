/*
 * Holds effects in the order they were first added and searches them linearly by exact name. Make
 * and later changes both go through SetEffect, which keeps each name unique, and the queries rest
 * on FindEffect.
 */
#include "platform/media/PostProcessProfile.h"

#include <algorithm>
#include <utility>

namespace engine {

PostProcessProfile::PostProcessProfile(std::string name) : name(std::move(name)) {}

std::shared_ptr<PostProcessProfile> PostProcessProfile::Make(std::string name, std::vector<Effect> effects) {
    auto profile = std::make_shared<PostProcessProfile>(std::move(name));
    for (const Effect& effect : effects) {
        // Duplicates merge here: if the list names an effect twice, the later settings win but the
        // first position stays.
        profile->SetEffect(effect.name, effect.enabled, effect.intensity);
    }
    return profile;
}

void PostProcessProfile::SetEffect(std::string_view effect, bool enabled, float intensity) {
    auto it =
        std::find_if(effects_.begin(), effects_.end(), [&](const Effect& e) { return e.name == effect; });
    if (it == effects_.end()) {
        effects_.push_back(Effect{std::string(effect), enabled, intensity});
    } else {
        it->enabled = enabled;
        it->intensity = intensity;
    }
}

const PostProcessProfile::Effect* PostProcessProfile::FindEffect(std::string_view effect) const {
    auto it =
        std::find_if(effects_.begin(), effects_.end(), [&](const Effect& e) { return e.name == effect; });
    // The pointer aims into the vector, so a SetEffect that adds an effect can invalidate it.
    return it == effects_.end() ? nullptr : &*it;
}

bool PostProcessProfile::HasEffect(std::string_view effect) const { return FindEffect(effect) != nullptr; }

bool PostProcessProfile::IsEffectEnabled(std::string_view effect) const {
    const Effect* found = FindEffect(effect);
    // An effect the profile lacks counts as switched off.
    return found && found->enabled;
}

}  // namespace engine
