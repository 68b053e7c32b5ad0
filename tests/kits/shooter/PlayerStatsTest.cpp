// The player statistics: the damage rules, health kept within 0 … 100 with death at 0, hunger and
// thirst, the recorded pose, the game-over switch while dead, and respawn.

#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "player/WeaponManager.h"
#include "tests/kits/KitFixture.h"

#include <gtest/gtest.h>

namespace {

using shooter::PlayerStats;

// Drives one statistics component through damage, frame ticks, death and respawn, and reads the
// results from its fields, its sounds and its overlay. ApplyDamage acts at once, while clamping,
// death and the recorded pose come with the tick, so tests step the world between writing health
// and checking for death. The dead flag is static and thus shared by every PlayerStats, which
// matters where a second component is made.
class PlayerStatsTest : public ::testing::Test {
  protected:
    PlayerStatsTest() {
        engine::Object& o = scene.world.CreateObject("Player");
        audio = o.AddComponent<engine::AudioSource>();
        stats = o.AddComponent<PlayerStats>();
        stats->painSounds = {engine::AudioClip::Make("pain1"), engine::AudioClip::Make("pain2")};
        // Hunger and thirst are off by default here, so health changes only through what a test
        // does; the drain test turns them on again.
        stats->useConsumeSystem = false;
        overlay = scene.world.CreateObject("Damage Screen").AddComponent<engine::Image>();
        overlay->color.a = 0.0f;
        stats->damageScreen = overlay;
        // One frame passes before the test body runs, so each test starts from a component that
        // has already ticked.
        scene.world.Step(kittest::kFrame);
    }
    // Either clip may be the one that plays, so a pain sound is counted as the sum of both.
    int PainPlays() const { return audio->CountPlays("pain1") + audio->CountPlays("pain2"); }

    kittest::KitScene scene;
    engine::AudioSource* audio = nullptr;
    PlayerStats* stats = nullptr;
    engine::Image* overlay = nullptr;
};

TEST_F(PlayerStatsTest, DamageBelowOneOrWhileDeadChangesNothing) {
    const struct {
        int amount;
        bool dead;
        int health;
        int pains;
    } cases[] = {
        {20, false, 80, 1}, {1, false, 99, 1}, {0, false, 100, 0}, {-5, false, 100, 0}, {20, true, 100, 0}};
    // The rows share one component, so health, the recorded plays and the overlay are reset for
    // each. An amount of 1 is the smallest that counts (100 to 99); 0 and −5 leave health, sound
    // and overlay alone, so a negative amount does not heal.
    for (const auto& c : cases) {
        stats->health = 100;
        audio->ClearPlays();
        overlay->color.a = 0.0f;
        PlayerStats::isPlayerDead = c.dead;
        // No frame is stepped before the checks: the loss, the sound and the full overlay all come
        // from the call itself.
        stats->ApplyDamage(c.amount);
        EXPECT_EQ(stats->health, c.health) << c.amount << " dead " << c.dead;
        EXPECT_EQ(PainPlays(), c.pains) << c.amount;
        EXPECT_EQ(overlay->color.a, c.pains > 0 ? 1.0f : 0.0f) << c.amount;
    }
}

TEST_F(PlayerStatsTest, TheDamageOverlayFadesAfterAFlash) {
    stats->ApplyDamage(5);
    scene.Run(0.2f);
    EXPECT_GT(overlay->color.a, 0.0f);
    EXPECT_LT(overlay->color.a, 1.0f);
    scene.Run(1.0f);
    // Compared exactly with 0: the fade has to end there and not merely come close.
    EXPECT_EQ(overlay->color.a, 0.0f);
}

TEST_F(PlayerStatsTest, HealthIsClampedOnTheFrameTickAndZeroKills) {
    int deaths = 0;
    stats->onDeath.AddListener([&] { ++deaths; });
    stats->health = 250;
    scene.world.Step(kittest::kFrame);
    EXPECT_EQ(stats->health, 100);
    EXPECT_FALSE(PlayerStats::isPlayerDead);

    // Written directly, as hazards and the spider do: the tick clamps and the player dies.
    stats->health -= 130;
    scene.world.Step(kittest::kFrame);
    EXPECT_EQ(stats->health, 0);
    EXPECT_TRUE(PlayerStats::isPlayerDead);
    // More ticks at zero health: the death signal must not be raised again by them.
    scene.Run(0.5f);
    EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerStatsTest, AnInvulnerablePlayerStaysAliveAtZero) {
    stats->isInvulnerable = true;
    // The damage still counts, 100 − 150 being clamped to 0; invulnerability holds back only the
    // death.
    stats->ApplyDamage(150);
    scene.world.Step(kittest::kFrame);
    EXPECT_EQ(stats->health, 0);
    EXPECT_FALSE(PlayerStats::isPlayerDead);
}

TEST_F(PlayerStatsTest, RespawnBringsThePlayerBackAtTheRespawnPoint) {
    engine::Object& point = scene.world.CreateObject("Respawn");
    point.SetPosition({5.0f, 1.0f, -3.0f});
    stats->respawnPoint = &point;
    // Lowered so that the value of 100 after the respawn shows that more than health is restored.
    stats->hydratation = 10;
    stats->ApplyDamage(100);
    scene.world.Step(kittest::kFrame);
    ASSERT_TRUE(PlayerStats::isPlayerDead);

    stats->Respawn();
    EXPECT_FALSE(PlayerStats::isPlayerDead);
    EXPECT_EQ(stats->health, 100);
    EXPECT_EQ(stats->hydratation, 100);
    EXPECT_EQ(stats->GetObject().Position(), point.Position());
    // Damage is ignored while dead, so the drop to 90 shows that the player can be hurt again.
    stats->ApplyDamage(10);
    EXPECT_EQ(stats->health, 90);
}

TEST_F(PlayerStatsTest, HydrationAndSatietyDrainOverGameTimeAndHurtOnceEmpty) {
    stats->useConsumeSystem = true;
    stats->hydratationSubstractionRate = 1.0f;
    stats->satietySubstractionRate = 2.0f;
    stats->hydratation = 2;
    stats->satiety = 50;
    stats->thirstDamage = 5;
    // Rates are seconds per point: in 2 s hydration loses 2 and reaches 0, while satiety loses 1.
    // The extra 0.01 carries the run past the 2 s mark. Reaching 0 does not hurt yet.
    scene.Run(2.01f);
    EXPECT_EQ(stats->hydratation, 0);
    EXPECT_EQ(stats->satiety, 49);
    EXPECT_EQ(stats->health, 100);
    // Two more thirst intervals pass with nothing left to drain, each costing 5: 100 − 2 × 5 = 90.
    scene.Run(2.0f);
    EXPECT_EQ(stats->health, 90);
    EXPECT_EQ(stats->satiety, 48);

    // Standing time drains nothing.
    scene.world.SetTimeScale(0.0f);
    scene.Run(5.0f);
    EXPECT_EQ(stats->health, 90);
}

TEST_F(PlayerStatsTest, EveryFrameTickRecordsThePlayersPose) {
    engine::Object& self = stats->GetObject();
    self.SetPositionAndRotation({3.0f, 0.0f, 7.0f}, engine::Euler(0.0f, 90.0f, 0.0f));
    // The object was moved directly, so the recorded pose is brought up to date by this tick.
    scene.world.Step(kittest::kFrame);
    EXPECT_EQ(stats->playerPosition, self.Position());
    EXPECT_EQ(stats->playerRotation, self.Rotation());
}

TEST_F(PlayerStatsTest, WhileDeadTheGameOverSwitchHidesAndShowsFromTheNextTick) {
    engine::World& world = scene.world;
    engine::Object& weaponsObject = world.CreateObject("Weapon Holder");
    auto* weapons = weaponsObject.AddComponent<BraskFPS::WeaponManager>();
    engine::Object& ui = world.CreateObject("UI");
    engine::Object& gameOver = world.CreateObject("Game Over");
    gameOver.SetActive(false);
    engine::Object& enemy = world.CreateObject("Spider");
    // A fresh component, so that it finds the weapon manager when first active.
    auto* fresh = world.CreateObject("Player 2").AddComponent<PlayerStats>();
    fresh->useConsumeSystem = false;
    fresh->UIA = &ui;
    fresh->UIG = &gameOver;
    fresh->EnemyA = &enemy;
    world.Step(kittest::kFrame);
    EXPECT_EQ(fresh->weaponManager, weapons);

    // The fixture's own component sees the same dead flag, but its UIA, UIG and EnemyA were never
    // set, so the switching checked below is the work of fresh.
    fresh->health = 0;
    world.Step(kittest::kFrame);
    ASSERT_TRUE(PlayerStats::isPlayerDead);
    // Death came during that tick; the switch acts from the next one on.
    EXPECT_TRUE(ui.ActiveSelf());
    world.Step(kittest::kFrame);
    EXPECT_FALSE(weaponsObject.ActiveSelf());
    EXPECT_FALSE(enemy.ActiveSelf());
    EXPECT_FALSE(ui.ActiveSelf());
    EXPECT_TRUE(gameOver.ActiveSelf());

    // Every tick again while dead; empty references are skipped.
    gameOver.SetActive(false);
    fresh->EnemyA = nullptr;
    world.Step(kittest::kFrame);
    EXPECT_TRUE(gameOver.ActiveSelf());
}

}  // namespace
