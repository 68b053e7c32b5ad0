#pragma once
// A radiation source: two concentric bands around its object. Every late tick it switches on the
// Geiger-counter source of the band the player is in (neither outside both) and sets the dose of
// that band; every frame tick, once a damage period of game time has passed, it takes the dose in
// force off the player's health directly (no pain sound, no overlay: the statistics' own tick
// clamps health and starts the death).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

namespace shooter {
class PlayerStats;
}

namespace BraskFPS {

class RadioactiveZone : public engine::Component {
  public:
    // Geiger-counter sources: the outer band's and the inner band's.
    engine::Ref<engine::Object> heigerSource;
    engine::Ref<engine::Object> heigerSourceHi;
    // The object tagged "Player"; looked for again every frame while there is none.
    engine::Ref<engine::Object> player;
    // Outer radius (no radiation beyond it) and inner radius (the high dose nearer than it).
    float lowRadDistance = 15.0f;
    float highRadDistance = 5.0f;
    // The first player statistics in the scene when first active.
    engine::Ref<shooter::PlayerStats> playerStats;
    // Dose per damage tick in each band; only the whole part of a dose costs health.
    float damageLow = 0.5f;
    float damageHi = 2.0f;
    // The dose in force, left by the latest band selection. The default applies until the first
    // one, which runs in the first late tick, after the first damage tick.
    float damage = 1.0f;
    // Seconds of game time between damage ticks; 0 ticks on every frame in which game time moved.
    float timeToDamage = 0.0f;
    // Game time of the latest damage tick.
    float timer = 0.0f;

    void OnStart() override;
    void OnTick() override;
    void OnLateTick() override;
};

}  // namespace BraskFPS
