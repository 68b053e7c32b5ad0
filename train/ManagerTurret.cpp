/*
 * Runs the turret's fire as two endless timed loops, one for bullets and one for muzzle effects.
 * ToggleShooting starts both together and stops both together. After each wait a loop checks the
 * shared CheckStartShooting flag and has Spawn place a copy. The flash is a plain switch outside
 * the loops, so stopping fire leaves it as it is.
 */
#include "train/ManagerTurret.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {

// Seconds between two muzzle effects, whatever the rate of fire.
constexpr float kEffectInterval = 0.19f;

}  // namespace

void ManagerTurret::OnTick() {
    const auto& input = GetWorld().Service<engine::Input>();
    if (input.GetKeyDown(engine::KeyCode::O)) {
        ToggleShooting();
    }
    if (input.GetKeyDown(engine::KeyCode::L)) {
        ToggleFlash();
    }
}

void ManagerTurret::ToggleShooting() {
    CheckStartShooting = !CheckStartShooting;
    if (CheckStartShooting) {
        StartSequence(BulletSequence());
        StartSequence(EffectSequence());
    } else {
        // The loops have no exit of their own: left running, they would be joined by a second pair
        // at the next switch-on.
        StopAllSequences();
    }
}

void ManagerTurret::ToggleFlash() {
    StartFlashFire = !StartFlashFire;
    if (engine::Object* flash = FlashFire.Get()) {
        flash->SetActive(StartFlashFire);
    }
}

// The wait comes first: with DelayBtw at 0.2, bullets leave about 0.2 s, then 0.4 s after
// switching on.
engine::Sequence ManagerTurret::BulletSequence() {
    for (;;) {
        // Read afresh each round, so a new rate of fire counts from the next bullet on.
        co_await engine::WaitSeconds{DelayBtw};
        if (CheckStartShooting) {
            Spawn(Bullet, PositionBullet);
        }
    }
}

engine::Sequence ManagerTurret::EffectSequence() {
    for (;;) {
        co_await engine::WaitSeconds{kEffectInterval};
        if (CheckStartShooting) {
            Spawn(Effectpuzzle, PositionEffect);
        }
    }
}

void ManagerTurret::Spawn(const engine::Ref<engine::Object>& original,
                          const engine::Ref<engine::Object>& at) {
    const engine::Object* model = original.Get();
    const engine::Object* point = at.Get();
    // A missing template or spawn point drops this round only; the calling loop carries on.
    if (model == nullptr || point == nullptr) {
        return;
    }
    GetWorld().Instantiate(*model, point->Position(), point->Rotation(), ContainerBullet.Get());
}

void ManagerTurret::RegisterOperations(engine::Operations<ManagerTurret>& ops) {
    ops.Add("ToggleShooting", &ManagerTurret::ToggleShooting);
    ops.Add("ToggleFlash", &ManagerTurret::ToggleFlash);
}
