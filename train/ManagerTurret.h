#pragma once
// The turret's fire. The O key switches automatic fire on and off: while it is on a bullet leaves
// the bullet spawn point every DelayBtw seconds and a muzzle effect appears at the effect spawn
// point every 0.19 s, both counted in game time (a paused game holds them). The L key shows and
// hides the muzzle flash. Both toggles are also operations a touch control can be bound to.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

class ManagerTurret : public engine::Component {
  public:
    // The bullet template; it carries BulletTurret and a rigid body.
    engine::Ref<engine::Object> Bullet;
    // Parent of the bullets and muzzle effects fired.
    engine::Ref<engine::Object> ContainerBullet;
    engine::Ref<engine::Object> FlashFire;
    // The muzzle effect template.
    engine::Ref<engine::Object> Effectpuzzle;
    // Where, and facing which way, bullets and muzzle effects appear.
    engine::Ref<engine::Object> PositionBullet;
    engine::Ref<engine::Object> PositionEffect;
    // Seconds between two bullets.
    float DelayBtw = 0.2f;
    bool CheckStartShooting = false;
    bool StartFlashFire = false;

    void OnTick() override;

    // Automatic fire on when off, off when on; the O key.
    void ToggleShooting();
    // The muzzle flash shown when hidden, hidden when shown; the L key.
    void ToggleFlash();

    static void RegisterOperations(engine::Operations<ManagerTurret>& ops);

  private:
    engine::Sequence BulletSequence();
    engine::Sequence EffectSequence();
    // A copy of `original` at the spawn point's place, under ContainerBullet.
    void Spawn(const engine::Ref<engine::Object>& original, const engine::Ref<engine::Object>& at);
};
