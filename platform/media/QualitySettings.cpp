/*
 * Keeps the chosen level apart from the values in force: choosing a level copies its mip limit,
 * and perhaps its anti-aliasing, into separate fields that the two setters can override until the
 * next choice. The constructor fills the list through SetLevels, which refuses an empty one, so
 * there is always a level to clamp to and index.
 */
#include "platform/media/QualitySettings.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

QualitySettings::QualitySettings(World& /*world*/) {
    SetLevels({{"Very Low", 1, 0},
               {"Low", 1, 0},
               {"Medium", 0, 0},
               {"High", 0, 2},
               {"Very High", 0, 4},
               {"Ultra", 0, 8}},
              3);
}

void QualitySettings::SetLevels(std::vector<Level> levels, int current) {
    if (levels.empty()) {
        Log::Write("QualitySettings: a project needs at least one quality level; the list is kept");
        return;
    }
    levels_ = std::move(levels);
    // With six levels, a current of 9 becomes 5 and -1 becomes 0. Both of the level's values then
    // apply at once, and no request is recorded.
    level_ = std::clamp(current, 0, static_cast<int>(levels_.size()) - 1);
    mipLimit_ = levels_[static_cast<std::size_t>(level_)].globalTextureMipmapLimit;
    antiAliasing_ = levels_[static_cast<std::size_t>(level_)].antiAliasing;
}

std::vector<std::string> QualitySettings::Names() const {
    std::vector<std::string> names;
    names.reserve(levels_.size());
    for (const Level& level : levels_) {
        names.push_back(level.name);
    }
    return names;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    const int last = static_cast<int>(levels_.size()) - 1;
    const int applied = std::clamp(index, 0, last);
    if (applied != index) {
        Log::Write("QualitySettings: level " + std::to_string(index) +
                   " is not in the project's list (0 to " + std::to_string(last) + "); using " +
                   std::to_string(applied));
    }
    level_ = applied;
    const Level& level = levels_[static_cast<std::size_t>(applied)];
    mipLimit_ = level.globalTextureMipmapLimit;
    // Changing the sample count rebuilds render targets, so it waits for permission.
    if (applyExpensiveChanges) {
        // Without permission the old sample count stays: going from High to Ultra in the default
        // list keeps 2 instead of 8, although level_ already points at Ultra.
        antiAliasing_ = level.antiAliasing;
    }
    // The index is kept as asked beside the clamped one: 9 with six levels records index 9 and
    // appliedLevel 5.
    requests_.push_back(LevelRequest{index, applyExpensiveChanges, applied});
}

void QualitySettings::SetGlobalTextureMipmapLimit(int limit) {
    if (limit < 0) {
        Log::Write("QualitySettings: texture mip limit " + std::to_string(limit) + " refused");
        return;
    }
    // Overrides only the value in force; level_ and the level's own entry stay as they were.
    mipLimit_ = limit;
}

void QualitySettings::SetAntiAliasing(int samples) {
    if (samples != 0 && samples != 2 && samples != 4 && samples != 8) {
        Log::Write("QualitySettings: anti-aliasing of " + std::to_string(samples) +
                   " samples refused (0, 2, 4 or 8)");
        return;
    }
    antiAliasing_ = samples;
}

}  // namespace engine
