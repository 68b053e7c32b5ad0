#include "platform/kits/shooter/Consumable.h"

#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerStats.h"

#include <algorithm>

namespace shooter {

void Consumable::Use() {
    PlayerStats* stats = GetWorld().FindFirst<PlayerStats>();
    if (stats == nullptr || PlayerStats::isPlayerDead) {
        return;
    }
    switch (effect) {
        case Effect::Health:
            stats->health = std::clamp(stats->health + amount, 0, PlayerStats::kMaxHealth);
            break;
        case Effect::Hydration:
            stats->hydratation = std::clamp(stats->hydratation + amount, 0, PlayerStats::kMaxPoints);
            break;
        case Effect::Satiety:
            stats->satiety = std::clamp(stats->satiety + amount, 0, PlayerStats::kMaxPoints);
            break;
    }
    // The HUD's timed action panel (its text, this sound, the duration) is started from here once
    // the game has one.
}

void Consumable::RegisterOperations(engine::Operations<Consumable>& ops) { ops.Add("Use", &Consumable::Use); }

}  // namespace shooter
