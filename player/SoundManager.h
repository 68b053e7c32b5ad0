#pragma once
// The interface sounds: picking up, opening the inventory, clicks and taking weapons out or away.
// Other components find the first one in the scene and ask it to play.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Component {
  public:
    engine::AudioClipPtr pickupSound;
    engine::AudioClipPtr inventoryOpenSound;
    engine::AudioClipPtr clickSound;
    engine::AudioClipPtr weaponHide;
    engine::AudioClipPtr weaponUnhide;
    // The source on this scene object, taken when first active.
    engine::Ref<engine::AudioSource> source;

    void OnStart() override;

    void Pickup();
    void InventoryOpen();
    void Click();
    void WeaponPicking(bool hide);

    static void RegisterOperations(engine::Operations<SoundManager>& ops);

  private:
    // One-shots overlap whatever already plays, so two requests in one frame are both heard.
    void PlayOnce(const engine::AudioClipPtr& clip);
};
