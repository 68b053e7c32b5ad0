#pragma once
// The player's statistics, pose and look state, as kept in a scene's "_playerData" save file.

#include "platform/math/Math.h"

#include <cstdint>

namespace BkInventory {

struct PlayerStatsData {
    std::int32_t health = 0;
    bool useConsumeSystem = false;
    std::int32_t hydratation = 0;
    float hydratationSubstractionRate = 0.0f;
    std::int32_t thirstDamage = 0;
    float hydratationTimer = 0.0f;
    std::int32_t satiety = 0;
    float satietySubstractionRate = 0.0f;
    std::int32_t hungerDamage = 0;
    float satietyTimer = 0.0f;
    engine::Vec3 playerPosition{0.0f, 0.0f, 0.0f};
    engine::Quat playerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // World rotation of the first-person camera.
    engine::Quat camRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Look state of the player controller: target direction, accumulated angles, smoothed delta.
    engine::Vec2 targetDirection{0.0f, 0.0f};
    engine::Vec2 mouseAbsolute{0.0f, 0.0f};
    engine::Vec2 smoothMouse{0.0f, 0.0f};

    // The reader starts from this and fills in what the file holds.
    PlayerStatsData() = default;
    PlayerStatsData(std::int32_t health, bool useConsumeSystem, std::int32_t hydratation,
                    float hydratationSubstractionRate, std::int32_t thirstDamage, float hydratationTimer,
                    std::int32_t satiety, float satietySubstractionRate, std::int32_t hungerDamage,
                    float satietyTimer, engine::Vec3 playerPosition, engine::Quat playerRotation,
                    engine::Quat camRotation, engine::Vec2 targetDirection, engine::Vec2 mouseAbsolute,
                    engine::Vec2 smoothMouse);
};

}  // namespace BkInventory
