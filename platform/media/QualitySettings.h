#pragma once
// The world's quality settings: the project's list of quality levels, the level in force, and the
// global texture mip limit and multisample anti-aliasing. Choosing a level applies that level's
// mip limit, and its anti-aliasing too when expensive changes are allowed. Every level request is
// recorded.

#include "platform/core/EngineService.h"

#include <string>
#include <vector>

namespace engine {

class World;

class QualitySettings : public EngineService {
  public:
    struct Level {
        std::string name;
        int globalTextureMipmapLimit = 0;
        int antiAliasing = 0;
    };
    struct LevelRequest {
        int index = 0;
        bool applyExpensiveChanges = true;
        int appliedLevel = 0;  // the level in force afterwards
    };

    // Six levels, "Very Low" to "Ultra", starting at "High".
    explicit QualitySettings(World& world);

    // Replaces the project's list; the level in force becomes `current`, clamped into the list.
    void SetLevels(std::vector<Level> levels, int current);
    const std::vector<Level>& Levels() const { return levels_; }
    std::vector<std::string> Names() const;

    int GetQualityLevel() const { return level_; }
    // An index outside the list is clamped into it, with a log line.
    void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    const std::vector<LevelRequest>& LevelRequests() const { return requests_; }

    // How many of the largest mip levels every texture skips (0 = full size); negative refused.
    int GlobalTextureMipmapLimit() const { return mipLimit_; }
    void SetGlobalTextureMipmapLimit(int limit);
    // Samples per pixel: 0 (off), 2, 4 or 8; other counts are refused with a log line.
    int AntiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int samples);

  private:
    std::vector<Level> levels_;
    int level_ = 0;
    int mipLimit_ = 0;
    int antiAliasing_ = 0;
    std::vector<LevelRequest> requests_;
};

}  // namespace engine
