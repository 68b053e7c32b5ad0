// The turret's fire: the O key starting and stopping automatic fire with its delays, the rate of
// fire against the fixed muzzle-effect rate, fire held by a pause, and the L key's muzzle flash.

#include "tests/train/TurretFixture.h"

namespace {

using engine::KeyCode;
using traintest::TurretRange;

// Fine frames, so that 0.19 s and 0.2 s fall in different frames.
constexpr float kFine = 0.005f;

struct FirstSpawns {
    float effect = -1.0f;
    float bullet = -1.0f;
};

// Presses O, then watches in fine frames for up to half a second how long the first new muzzle
// effect and the first new bullet take.
FirstSpawns PressFireAndWatch(TurretRange& range) {
    const std::size_t effects = range.MuzzleEffects();
    const std::size_t bullets = range.Bullets();
    range.Tap(KeyCode::O, kFine);
    FirstSpawns first;
    for (int frame = 1; frame <= 100 && (first.effect < 0.0f || first.bullet < 0.0f); ++frame) {
        range.Step(kFine);
        const float elapsed = static_cast<float>(frame) * kFine;
        if (first.effect < 0.0f && range.MuzzleEffects() > effects) {
            first.effect = elapsed;
        }
        if (first.bullet < 0.0f && range.Bullets() > bullets) {
            first.bullet = elapsed;
        }
    }
    return first;
}

TEST(TurretFire, OStartsFireAfterItsDelaysStopsItAtOnceAndRestartsItAlike) {
    TurretRange range;
    for (int round = 0; round < 2; ++round) {
        const FirstSpawns first = PressFireAndWatch(range);
        EXPECT_TRUE(range.fire->CheckStartShooting) << round;
        EXPECT_NEAR(first.effect, 0.19f, kFine / 2) << round;
        EXPECT_NEAR(first.bullet, 0.2f, kFine / 2) << round;

        range.Tap(KeyCode::O);
        EXPECT_FALSE(range.fire->CheckStartShooting) << round;
        const std::size_t effects = range.MuzzleEffects();
        range.Run(1.0f);
        EXPECT_EQ(range.MuzzleEffects(), effects) << round;
        EXPECT_EQ(range.Bullets(), 0u) << "the last bullets are gone, no new ones came; round " << round;
    }
}

TEST(TurretFire, BulletsComeEveryDelayBtwAndMuzzleEffectsEvery019Seconds) {
    const struct {
        float delay;
        std::size_t bullets;  // in play 1.1 s after fire began
        std::size_t effects;  // made by then
    } cases[] = {
        // Bullets at 0.5 and 1.0; effects at 0.19, 0.38, 0.57, 0.76 and 0.95.
        {0.5f, 2, 5},
        // Bullets at 0.2 … 1.0, the first one gone 0.8 s after it came.
        {0.2f, 4, 5},
    };
    for (const auto& c : cases) {
        TurretRange range;
        range.fire->DelayBtw = c.delay;
        range.Tap(KeyCode::O, kFine);
        for (int frame = 0; frame < 220; ++frame) {
            range.Step(kFine);
        }
        EXPECT_EQ(range.Bullets(), c.bullets) << c.delay;
        EXPECT_EQ(range.MuzzleEffects(), c.effects) << c.delay;
    }
}

TEST(TurretFire, APauseHoldsFire) {
    TurretRange range;
    range.Tap(KeyCode::O);
    range.Run(0.1f);
    range.world.SetTimeScale(0.0f);
    range.Run(2.0f);
    EXPECT_EQ(range.Bullets() + range.MuzzleEffects(), 0u);
    range.world.SetTimeScale(1.0f);
    range.Run(0.12f);
    EXPECT_EQ(range.Bullets(), 1u);
    EXPECT_EQ(range.MuzzleEffects(), 1u);
}

TEST(TurretFire, LShowsAndHidesTheMuzzleFlash) {
    TurretRange range;
    for (const bool shown : {true, false, true}) {
        range.Tap(KeyCode::L);
        EXPECT_EQ(range.fire->StartFlashFire, shown);
        EXPECT_EQ(range.Shown(*range.flash), shown);
    }
    EXPECT_FALSE(range.fire->CheckStartShooting) << "the flash does not fire";
}

TEST(TurretFire, FireWithoutItsTemplatesOrSpawnPointsMakesNothing) {
    TurretRange range;
    range.fire->Bullet = nullptr;
    range.fire->PositionEffect = nullptr;
    range.Tap(KeyCode::O);
    range.Run(1.0f);
    EXPECT_EQ(range.Bullets() + range.MuzzleEffects(), 0u);
    EXPECT_TRUE(range.fire->CheckStartShooting);
}

}  // namespace
