/*
 * Runs the player's survival cycle: a tick records the pose, drains the reserves, fades the damage
 * overlay, clamps the numbers and only then decides on death. Hits and empty reserves share one
 * damage routine, which lowers health but leaves dying to the tick. Death raises a static flag;
 * while it is up the drain and further damage stop and the game-over step repeats, until a respawn
 * clears it and refills everything.
 */
#include "platform/kits/shooter/PlayerStats.h"

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "player/WeaponManager.h"

#include <algorithm>

namespace shooter {

void PlayerStats::OnCreate() {
    if (audioSource == nullptr) {
        audioSource = GetObject().GetComponent<engine::AudioSource>();
    }
}

void PlayerStats::OnStart() {
    if (weaponManager == nullptr) {
        weaponManager = GetWorld().FindFirst<BraskFPS::WeaponManager>();
    }
}

void PlayerStats::OnTick() {
    // Tested before Die can run below, so the game-over step starts on the tick after the death.
    // It repeats while the flag is up, switching off again whatever was reactivated meanwhile.
    if (isPlayerDead) {
        ShowGameOver();
    }
    const engine::Object& self = GetObject();
    playerPosition = self.Position();
    playerRotation = self.Rotation();

    const float dt = GetWorld().GetTime().deltaTime;
    if (!isPlayerDead) {
        Drain(dt);
    }
    if (engine::Image* overlay = damageScreen.Get(); overlay != nullptr && overlay->color.a > 0.0f) {
        overlay->color.a = std::max(0.0f, overlay->color.a - dt * damageScreenFadeSpeed);
    }

    // Health is written directly from outside (hazards, the spider), so it is brought back into range
    // here rather than where it changes.
    health = std::clamp(health, 0, kMaxHealth);
    hydratation = std::clamp(hydratation, 0, kMaxPoints);
    satiety = std::clamp(satiety, 0, kMaxPoints);
    // The flag test lets onDeath fire once per death. An invulnerable player stays at 0 health and
    // dies on the first tick after the protection ends, unless healed before.
    if (health == 0 && !isPlayerDead && !isInvulnerable) {
        Die();
    }
}

void PlayerStats::ShowGameOver() {
    if (BraskFPS::WeaponManager* weapons = weaponManager.Get()) {
        weapons->GetObject().SetActive(false);
    }
    if (engine::Object* enemy = EnemyA.Get()) {
        enemy->SetActive(false);
    }
    if (engine::Object* ui = UIA.Get()) {
        ui->SetActive(false);
    }
    if (engine::Object* gameOver = UIG.Get()) {
        gameOver->SetActive(true);
    }
}

void PlayerStats::Drain(float dt) {
    if (!useConsumeSystem) {
        return;
    }
    hydratationTimer += dt;
    if (hydratationSubstractionRate > 0.0f && hydratationTimer >= hydratationSubstractionRate) {
        // The remainder is carried over: at a rate of 10, a timer of 10.2 restarts at 0.2. One
        // tick takes at most one step, so a very long frame is worked off over the next ticks.
        hydratationTimer -= hydratationSubstractionRate;
        DrainStep(hydratation, thirstDamage);
    }
    satietyTimer += dt;
    if (satietySubstractionRate > 0.0f && satietyTimer >= satietySubstractionRate) {
        satietyTimer -= satietySubstractionRate;
        DrainStep(satiety, hungerDamage);
    }
}

void PlayerStats::DrainStep(int& points, int damage) {
    if (points > 0) {
        --points;
    } else {
        ApplyDamage(damage);
    }
}

void PlayerStats::ApplyDamage(int amount) {
    if (amount < 1 || isPlayerDead) {
        return;
    }
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && !painSounds.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(painSounds.size()));
        source->PlayOneShot(painSounds[static_cast<std::size_t>(pick)]);
    }
    // This can go below 0, as when 20 is taken from 5; the clamp in OnTick makes the -15 a 0.
    health -= amount;
    if (engine::Image* overlay = damageScreen.Get()) {
        overlay->color.a = 1.0f;
    }
}

void PlayerStats::Die() {
    // Raised before the listeners run, so damage they cause is ignored.
    isPlayerDead = true;
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && deathSound) {
        source->PlayOneShot(deathSound);
    }
    // The weapon slots lower the weapon through their own operation, when they offer it.
    if (BraskFPS::WeaponManager* weapons = weaponManager.Get()) {
        weapons->CallOperation("HideWeaponOnDeath");
    }
    onDeath.Invoke();
}

void PlayerStats::Respawn() {
    isPlayerDead = false;
    health = kMaxHealth;
    hydratation = kMaxPoints;
    satiety = kMaxPoints;
    hydratationTimer = 0.0f;
    satietyTimer = 0.0f;
    if (const engine::Object* point = respawnPoint.Get()) {
        GetObject().SetPositionAndRotation(point->Position(), point->Rotation());
    }
    if (BraskFPS::WeaponManager* weapons = weaponManager.Get()) {
        weapons->GetObject().SetActive(true);
    }
    // Invoked last, so listeners find the reserves full and the player already moved.
    onRespawn.Invoke();
}

void PlayerStats::RegisterOperations(engine::Operations<PlayerStats>& ops) {
    ops.Add("Respawn", &PlayerStats::Respawn);
}

}  // namespace shooter
