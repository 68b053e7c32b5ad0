// The anomaly: every entry of the player's body kicks the camera, deals 20 through the statistics'
// damage rules and plays the reaction; other colliders, the camera's own included, do nothing.

#include "platform/physics/Rigidbody.h"
#include "tests/world/WorldFixture.h"
#include "world/Anomaly.h"

#include <gtest/gtest.h>

namespace {

// The player on a floor, walking along +z towards an anomaly 5 units ahead; the main camera carries
// the head-bob animator.
struct AnomalyScene {
    AnomalyScene() {
        scene.Floor();
        kick = player.camera->AddComponent<engine::Animator>();
        engine::Object& volume = scene.Volume("Anomaly", {0.0f, 1.5f, 5.0f}, {2.0f, 3.0f, 2.0f});
        source = volume.AddComponent<engine::AudioSource>();
        volume.AddComponent<Anomaly>()->anomalyEnterReaction = engine::AudioClip::Make("reaction");
    }
    int Kicks() const { return kick->CountPlayed("CameraKick"); }
    int Reactions() const { return source->CountPlays("reaction"); }

    worldtest::WorldScene scene;
    kittest::PlayerRig player = scene.Player();
    engine::Animator* kick = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST(Anomaly, EveryEntryHitsOnceWithKickDamageAndReaction) {
    AnomalyScene a;
    auto& scene = a.scene;
    const auto& player = a.player;
    // Through the volume and out of the far side: one entry, though the camera passes through too.
    scene.Walk(2.0f);
    ASSERT_GT(player.body->Position().z, 7.0f);
    EXPECT_EQ(player.stats->health, 80);
    EXPECT_EQ(a.Kicks(), 1);
    EXPECT_EQ(a.Reactions(), 1);
    // Back through it: no cooldown, a second hit.
    scene.Walk(2.0f, {0.0f, -1.0f});
    ASSERT_LT(player.body->Position().z, 3.0f);
    EXPECT_EQ(player.stats->health, 60);
    EXPECT_EQ(a.Kicks(), 2);
    EXPECT_EQ(a.Reactions(), 2);
}

TEST(Anomaly, ADeadPlayerOrOneWithoutStatisticsStillGetsTheKickAndTheSound) {
    for (const bool dead : {true, false}) {
        AnomalyScene fresh;
        if (dead) {
            shooter::PlayerStats::isPlayerDead = true;
        } else {
            fresh.scene.world.DestroyImmediate(*fresh.player.stats);
        }
        fresh.scene.Frames(2);
        fresh.player.body->SetPosition({0.0f, 1.0f, 5.0f});
        fresh.scene.Frames(2);
        EXPECT_EQ(fresh.Kicks(), 1) << dead;
        EXPECT_EQ(fresh.Reactions(), 1) << dead;
        if (dead) {
            EXPECT_EQ(fresh.player.stats->health, 100);
        }
    }
}

TEST(Anomaly, OtherCollidersAreIgnored) {
    AnomalyScene a;
    auto& scene = a.scene;
    engine::Object& crate = scene.Box("Crate", {3.0f, 0.5f, 5.0f}, {0.5f, 0.5f, 0.5f});
    crate.SetTag("Item");
    crate.AddComponent<engine::Rigidbody>();
    scene.Frames(2);
    crate.SetPosition({0.0f, 1.0f, 5.0f});
    scene.Frames(5);
    EXPECT_EQ(a.Kicks(), 0);
    EXPECT_EQ(a.Reactions(), 0);
    EXPECT_EQ(a.player.stats->health, 100);
}

}  // namespace
