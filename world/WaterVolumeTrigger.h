#pragma once
// A body of water, as a trigger volume: while the player's body is inside, the player swims at the
// volume's top face and the weapon is put away; while the camera is inside, the underwater look is
// in force. The two follow their own colliders (tagged "Player" and "MainCamera"), so the body can
// swim with the camera above the surface.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class WaterVolumePostProcessing;

namespace BraskFPS {
class WeaponManager;
}

class WaterVolumeTrigger : public engine::Component {
  public:
    // The settings holder on the own object, and the first weapon slots in the scene; both found
    // when first active.
    engine::Ref<WaterVolumePostProcessing> waterPostProcessing;
    engine::Ref<BraskFPS::WeaponManager> weaponManager;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    // Puts the standard or the underwater profile on the volume.
    void ShowUnderwater(bool underwater);
};
