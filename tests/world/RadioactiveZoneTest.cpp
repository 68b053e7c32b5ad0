// The radiation zone: the Geiger source heard and the dose in force by distance, the damage tick's
// period in game time (held by a pause), health drained to death, and a player found late.

#include "tests/world/WorldFixture.h"
#include "world/RadioactiveZone.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using BraskFPS::RadioactiveZone;
using shooter::PlayerStats;

// A zone scene: the zone with its two Geiger sources under it, each a looping counter sound that
// the scene leaves switched off.
struct ZoneScene : worldtest::WorldScene {
    RadioactiveZone& Zone(engine::Vec3 centre) {
        engine::Object& o = world.CreateObject("Radiation");
        o.SetPosition(centre);
        low = &Geiger("Geiger", o);
        high = &Geiger("Geiger Hi", o);
        auto* zone = o.AddComponent<RadioactiveZone>();
        zone->heigerSource = low;
        zone->heigerSourceHi = high;
        return *zone;
    }
    // The player reduced to what the zone reads: a transform tagged "Player" and the statistics.
    PlayerStats& Marker(engine::Vec3 at, const char* tag = "Player") {
        engine::Object& o = world.CreateObject("Player");
        o.SetTag(tag);
        o.SetPosition(at);
        return *o.AddComponent<PlayerStats>();
    }
    static bool Heard(const engine::Object* geiger) {
        return geiger->ActiveSelf() && geiger->GetComponent<engine::AudioSource>()->IsPlaying();
    }
    // Health after every frame, for `seconds` of frames.
    std::vector<int> Record(const PlayerStats& stats, float seconds) {
        std::vector<int> health;
        for (int i = static_cast<int>(seconds / worldtest::kFrame + 0.5f); i > 0; --i) {
            Frames(1);
            health.push_back(stats.health);
        }
        return health;
    }

    engine::Object* low = nullptr;
    engine::Object* high = nullptr;

  private:
    engine::Object& Geiger(const char* name, engine::Object& zone) {
        engine::Object& o = world.CreateObject(name, &zone);
        o.SetActive(false);
        auto* source = o.AddComponent<engine::AudioSource>();
        source->clip = engine::AudioClip::Make(name, 0.5f);
        source->loop = true;
        return o;
    }
};

TEST(RadioactiveZone, TheBandByDistanceChoosesTheGeigerSourceAndTheDose) {
    const struct {
        float distance;
        bool lowHeard;
        bool highHeard;
        float dose;
        int lossPerFrame;  // with the default settings, which tick on every frame
    } cases[] = {
        {3.0f, false, true, 2.0f, 2},
        {4.99f, false, true, 2.0f, 2},
        // Both radii count as the low band; its default dose 0.5 costs no health.
        {5.0f, true, false, 0.5f, 0},
        {10.0f, true, false, 0.5f, 0},
        {15.0f, true, false, 0.5f, 0},
        {15.01f, false, false, 0.0f, 0},
        {20.0f, false, false, 0.0f, 0},
    };
    for (const auto& c : cases) {
        ZoneScene scene;
        const RadioactiveZone& zone = scene.Zone({0.0f, 1.0f, 0.0f});
        PlayerStats& stats = scene.Marker({0.0f, 1.0f, c.distance});
        // The first frame's tick runs before the first band selection: the default dose 1 applies.
        scene.Frames(1);
        EXPECT_EQ(stats.health, 99) << c.distance;
        EXPECT_EQ(zone.damage, c.dose) << c.distance;
        EXPECT_EQ(ZoneScene::Heard(scene.low), c.lowHeard) << c.distance;
        EXPECT_EQ(ZoneScene::Heard(scene.high), c.highHeard) << c.distance;
        scene.Frames(3);
        EXPECT_EQ(stats.health, 99 - 3 * c.lossPerFrame) << c.distance;
    }
}

TEST(RadioactiveZone, WalkingThroughTheBandsSwitchesTheCountersAndOnlyTheInnerBandHurts) {
    ZoneScene scene;
    scene.Floor({200.0f, 1.0f, 200.0f});
    const kittest::PlayerRig player = scene.Player();
    RadioactiveZone& zone = scene.Zone({0.0f, 1.0f, 24.0f});
    zone.timeToDamage = 0.25f;
    scene.Frames(1);
    const int start = player.stats->health;

    // 24 units away, then 16: out of reach.
    EXPECT_FALSE(ZoneScene::Heard(scene.low));
    EXPECT_FALSE(ZoneScene::Heard(scene.high));
    scene.Walk(2.0f);
    EXPECT_FALSE(ZoneScene::Heard(scene.low));
    EXPECT_EQ(zone.damage, 0.0f);
    // About 8 away: the outer counter ticks, and half a point a tick costs nothing.
    scene.Walk(2.0f);
    EXPECT_TRUE(ZoneScene::Heard(scene.low));
    EXPECT_FALSE(ZoneScene::Heard(scene.high));
    EXPECT_EQ(player.stats->health, start);
    // About 1 away: the inner counter, and 2 points every quarter of a second spent there.
    scene.Walk(1.75f);
    EXPECT_FALSE(ZoneScene::Heard(scene.low));
    EXPECT_TRUE(ZoneScene::Heard(scene.high));
    EXPECT_LT(player.stats->health, start);
    EXPECT_EQ((start - player.stats->health) % 2, 0);
    const int inside = player.stats->health;
    scene.Run(1.0f);
    EXPECT_GE(inside - player.stats->health, 6);
    EXPECT_LE(inside - player.stats->health, 8);

    // On through the far side and out of both bands again: no more loss.
    scene.Walk(5.0f);
    EXPECT_FALSE(ZoneScene::Heard(scene.high));
    EXPECT_FALSE(ZoneScene::Heard(scene.low));
    const int after = player.stats->health;
    scene.Run(2.0f);
    EXPECT_EQ(player.stats->health, after);
}

TEST(RadioactiveZone, TicksOncePerPeriodOfGameTimeAndNotAtAllWhilePaused) {
    for (const float period : {0.0f, 1.0f}) {
        ZoneScene scene;
        RadioactiveZone& zone = scene.Zone({0.0f, 1.0f, 0.0f});
        zone.timeToDamage = period;
        PlayerStats& stats = scene.Marker({0.0f, 1.0f, 3.0f});
        scene.Frames(1);
        const int start = stats.health;

        // Each change is one dose of 2, at least a period of game time after the one before.
        // (Every frame at 2 a tick, 0.5 s of frames leaves the player alive.)
        const std::vector<int> health = scene.Record(stats, period == 0.0f ? 0.5f : 4.5f);
        int ticks = 0;
        int previous = start;
        int lastTick = -1000;
        for (int frame = 0; frame < static_cast<int>(health.size()); ++frame) {
            if (health[frame] != previous) {
                EXPECT_EQ(previous - health[frame], 2) << period;
                EXPECT_GE((frame - lastTick) * worldtest::kFrame, period) << period;
                lastTick = frame;
                ++ticks;
            }
            previous = health[frame];
        }
        if (period == 0.0f) {
            EXPECT_EQ(ticks, static_cast<int>(health.size()));
        } else {
            EXPECT_EQ(ticks, 4);
        }

        // Paused, on a game time that single precision does not hold exactly: nothing at all.
        scene.world.SetTimeScale(0.0f);
        const std::vector<int> paused = scene.Record(stats, 3.0f);
        EXPECT_EQ(paused, std::vector<int>(paused.size(), previous)) << period;
        EXPECT_TRUE(ZoneScene::Heard(scene.high));
        scene.world.SetTimeScale(1.0f);
        scene.Run(period + 0.1f);
        EXPECT_LT(stats.health, previous) << period;
    }
}

TEST(RadioactiveZone, HealthDrainedPastZeroEndsInTheStatisticsOwnClampAndDeath) {
    ZoneScene scene;
    scene.Floor();
    // The zone made first ticks first, so the statistics' own tick sees each dose in the same frame.
    RadioactiveZone& zone = scene.Zone({0.0f, 1.0f, 3.0f});
    zone.damageHi = 30.0f;
    int deaths = 0;
    const kittest::PlayerRig player = scene.Player();
    player.stats->onDeath.AddListener([&deaths] { ++deaths; });
    scene.Frames(5);
    EXPECT_EQ(player.stats->health, 0);
    EXPECT_TRUE(PlayerStats::isPlayerDead);
    EXPECT_EQ(deaths, 1);
}

TEST(RadioactiveZone, APlayerTaggedLaterIsFoundByTheFrameTick) {
    ZoneScene scene;
    const RadioactiveZone& zone = scene.Zone({0.0f, 1.0f, 0.0f});
    PlayerStats& stats = scene.Marker({0.0f, 1.0f, 10.0f}, "Untagged");
    // No player: the counters stay as the scene left them, and the dose left in force (the
    // default 1) still ticks.
    scene.Frames(3);
    EXPECT_FALSE(scene.low->ActiveSelf());
    EXPECT_EQ(stats.health, 97);
    EXPECT_EQ(zone.player, nullptr);

    stats.GetObject().SetTag("Player");
    scene.Frames(1);
    EXPECT_EQ(zone.player, &stats.GetObject());
    EXPECT_TRUE(ZoneScene::Heard(scene.low));
    // The tick that found it still took the old dose; from then on the low band's 0.5 costs nothing.
    EXPECT_EQ(stats.health, 96);
    scene.Frames(5);
    EXPECT_EQ(stats.health, 96);
}

TEST(RadioactiveZone, WithoutStatisticsOrCountersOnlyTheirStepsAreSkipped) {
    ZoneScene scene;
    RadioactiveZone& zone = scene.Zone({0.0f, 1.0f, 0.0f});
    zone.heigerSource = nullptr;
    scene.world.CreateObject("Player").SetTag("Player");
    scene.Frames(3);
    EXPECT_EQ(zone.playerStats, nullptr);
    EXPECT_EQ(zone.damage, 2.0f);
    EXPECT_TRUE(ZoneScene::Heard(scene.high));
}

}  // namespace
