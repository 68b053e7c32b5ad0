#pragma once
// The shooter kit's consumable, stood in: it marks an item's scene object as something the player
// eats, drinks or applies, and holds what one unit restores. The inventory uses an item that carries
// one on a double click instead of splitting its stack; the item's use signal is wired to Use, so
// every unit used applies the effect to the player's statistics.

#include "platform/core/Component.h"
#include "platform/media/AudioClip.h"

#include <string>

namespace shooter {

class Consumable : public engine::Component {
  public:
    enum class Effect { Health, Hydration, Satiety };

    Effect effect = Effect::Health;
    // Points one unit restores; the statistics stay within 0 … 100.
    int amount = 25;
    // The timed action a use starts on the HUD: its text, its sound and how long it lasts (none
    // when 0).
    std::string actionText = "Using";
    engine::AudioClipPtr useSound;
    float duration = 0.0f;

    // Applies one unit's effect to the first player statistics in the scene (nothing without one)
    // and starts its timed action on the HUD's action panel.
    void Use();

    static void RegisterOperations(engine::Operations<Consumable>& ops);
};

}  // namespace shooter
