/*
 * Using one unit changes a single player statistic and then starts the timed action on the HUD
 * panel. The two halves are independent: a scene lacking either the statistics or the panel still
 * gets the other.
 */
#include "platform/kits/shooter/Consumable.h"

#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/media/AudioSource.h"
#include "player/ActionWait.h"

#include <algorithm>

namespace shooter {

void Consumable::Use() {
    // A dead player gets neither the effect nor the timed action.
    if (PlayerStats::isPlayerDead) {
        return;
    }
    engine::World& world = GetWorld();
    if (PlayerStats* stats = world.FindFirst<PlayerStats>()) {
        switch (effect) {
            case Effect::Health:
                // With 90 health and an amount of 25 the sum of 115 is cut to the maximum; a
                // negative amount stops at 0.
                stats->health = std::clamp(stats->health + amount, 0, PlayerStats::kMaxHealth);
                break;
            case Effect::Hydration:
                stats->hydratation = std::clamp(stats->hydratation + amount, 0, PlayerStats::kMaxPoints);
                break;
            case Effect::Satiety:
                stats->satiety = std::clamp(stats->satiety + amount, 0, PlayerStats::kMaxPoints);
                break;
        }
    }
    // The HUD's timed action panel counts the use down, if the scene has one.
    if (ActionWait* action = world.FindFirst<ActionWait>()) {
        action->actionText = actionText;
        if (engine::AudioSource* source = action->audioSource.Get(); source != nullptr && useSound) {
            source->PlayOneShot(useSound);
        }
        // Without a duration the panel's timer keeps its value, though the text and sound above
        // still apply.
        if (duration > 0.0f) {
            action->actionTimer = duration;
        }
    }
}

void Consumable::RegisterOperations(engine::Operations<Consumable>& ops) { ops.Add("Use", &Consumable::Use); }

}  // namespace shooter
