/*
 * Fills a complete record in one call, copying each argument unchanged into its member.
 */
#include "persistence/PlayerStatsData.h"

namespace BkInventory {

// Arguments go by position in the order of the member declarations. Neighbours often share a type,
// such as the two rotations or the three look vectors at the end, so a swapped pair still compiles
// and would be saved in the wrong place.
PlayerStatsData::PlayerStatsData(std::int32_t health, bool useConsumeSystem, std::int32_t hydratation,
                                 float hydratationSubstractionRate, std::int32_t thirstDamage,
                                 float hydratationTimer, std::int32_t satiety, float satietySubstractionRate,
                                 std::int32_t hungerDamage, float satietyTimer, engine::Vec3 playerPosition,
                                 engine::Quat playerRotation, engine::Quat camRotation,
                                 engine::Vec2 targetDirection, engine::Vec2 mouseAbsolute,
                                 engine::Vec2 smoothMouse)
    : health(health),
      useConsumeSystem(useConsumeSystem),
      hydratation(hydratation),
      hydratationSubstractionRate(hydratationSubstractionRate),
      thirstDamage(thirstDamage),
      hydratationTimer(hydratationTimer),
      satiety(satiety),
      satietySubstractionRate(satietySubstractionRate),
      hungerDamage(hungerDamage),
      satietyTimer(satietyTimer),
      playerPosition(playerPosition),
      playerRotation(playerRotation),
      camRotation(camRotation),
      targetDirection(targetDirection),
      mouseAbsolute(mouseAbsolute),
      smoothMouse(smoothMouse) {}

}  // namespace BkInventory
