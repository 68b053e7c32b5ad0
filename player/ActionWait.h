#pragma once
// The countdown panel of a timed action such as eating: while the action runs it shows what is
// being done and the whole seconds left, keeps the weapon put away, the player standing and the
// inventory window closed; once it has run out the panel goes and the player may move again. The
// kit's consumables start an action by setting its text and timer.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace engine {
class AudioSource;
class Object;
class Text;
}  // namespace engine

namespace BraskFPS {
class WeaponManager;
}

class ActionWait : public engine::Component {
  public:
    // Seconds left of the action under way; 0 or less when none runs.
    float actionTimer = 0.0f;
    std::string actionText;
    engine::Ref<engine::Text> ActionTextUI;
    engine::Ref<engine::Object> ActionPanelUI;
    // The source on this object, taken when first active; the consumables play their sound on it.
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<BraskFPS::WeaponManager> weaponManager;

    void OnStart() override;
    void OnTick() override;
};
