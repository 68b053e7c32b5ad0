#pragma once
// The shooter kit's player statistics, stood in: integer health 0 … 100 with the damage operation,
// death and respawn, and hydration and satiety that drain over game time and hurt once empty. Every
// frame tick it records the player's pose (saves read it), keeps health within 0 … 100 and starts
// the death sequence when health has reached 0. While the player is dead the game-over step hides
// the weapons, the main interface and the enemy and shows the game-over panel.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/math/Math.h"
#include "platform/media/AudioClip.h"

#include <vector>

namespace engine {
class AudioSource;
class Image;
class Object;
}  // namespace engine

namespace BraskFPS {
class WeaponManager;
}

namespace shooter {

class PlayerStats : public engine::Component {
  public:
    static constexpr int kMaxHealth = 100;
    static constexpr int kMaxPoints = 100;

    // Set by the death sequence, cleared by the respawn; shared by the whole game.
    static bool isPlayerDead;

    int health = kMaxHealth;
    // Health still reaches 0 but the player does not die.
    bool isInvulnerable = false;

    // Hunger and thirst: while switched on, a point of hydration is lost every
    // `hydratationSubstractionRate` seconds of game time (the timer counts towards it), and once
    // hydration is 0 each such tick deals `thirstDamage` instead; satiety likewise.
    bool useConsumeSystem = true;
    int hydratation = kMaxPoints;
    float hydratationSubstractionRate = 10.0f;
    int thirstDamage = 1;
    float hydratationTimer = 0.0f;
    int satiety = kMaxPoints;
    float satietySubstractionRate = 15.0f;
    int hungerDamage = 1;
    float satietyTimer = 0.0f;

    // The player's world pose, refreshed every frame tick.
    engine::Vec3 playerPosition{0.0f};
    engine::Quat playerRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // One of these plays, at random, on every hit; the damage overlay flashes and fades.
    std::vector<engine::AudioClipPtr> painSounds;
    engine::AudioClipPtr deathSound;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Image> damageScreen;
    // Opacity the overlay loses per second after a flash.
    float damageScreenFadeSpeed = 2.0f;
    // Where a respawn puts the player; none keeps the player where it fell.
    engine::Ref<engine::Object> respawnPoint;
    engine::Signal onDeath;
    engine::Signal onRespawn;

    // The game-over switch: hidden while dead (the main interface), shown while dead (the game-over
    // panel), hidden while dead (the enemy).
    engine::Ref<engine::Object> UIA;
    engine::Ref<engine::Object> UIG;
    engine::Ref<engine::Object> EnemyA;

    // The scene's weapon slots, found when first active.
    engine::Ref<BraskFPS::WeaponManager> weaponManager;

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;

    // Ignores amounts below 1 and hits while dead; otherwise a random pain sound, the amount off
    // health and a flash of the damage overlay. Death follows at the next frame tick.
    void ApplyDamage(int amount);
    // Back to life: full health, hydration and satiety and the dead flag cleared, at the respawn
    // point if there is one, with the weapon slots the game-over screen switched off back on (the
    // body keeps across the scene load a respawn makes). What else comes back (panels, the
    // weapon's pose) is wired to onRespawn.
    void Respawn();

    static void RegisterOperations(engine::Operations<PlayerStats>& ops);

  private:
    void ShowGameOver();
    void Drain(float dt);
    // One drain step of a reserve: a point off, or damage once it is empty.
    void DrainStep(int& points, int damage);
    void Die();
};

}  // namespace shooter
