// The water volume: the player's body entering and leaving sets and clears the shared swimming flag
// and surface height and puts the weapon away and asks for it back; the camera entering and leaving
// switches the underwater look, on its own.

#include "platform/media/PostProcessVolume.h"
#include "platform/physics/Rigidbody.h"
#include "tests/world/WorldFixture.h"
#include "world/WaterVolumePostProcessing.h"
#include "world/WaterVolumeTrigger.h"

#include <gtest/gtest.h>

namespace {

using shooter::PlayerController;

// A pool on the floor, 10 × 4 × 10, from z = 5 to 15, whose top face is at height 4; the player
// stands at the origin facing it with a rifle in hand, and floats high enough that the camera
// comes out above the surface.
struct WaterScene {
    explicit WaterScene(bool withLook = true, bool withWeapons = true) {
        scene.Floor();
        player.controller->swimDepth = 0.1f;
        if (withWeapons) {
            weapons = &scene.Weapons(player);
        }
        pool = &scene.Volume("Water", {0.0f, 2.0f, 10.0f}, {10.0f, 4.0f, 10.0f});
        if (withLook) {
            look = scene.world.CreateObject("Post Processing").AddComponent<engine::PostProcessVolume>();
            look->profile = standard;
            auto* settings = pool->AddComponent<WaterVolumePostProcessing>();
            settings->postProcessVolume = look;
            settings->standard = standard;
            settings->water = water;
        }
        pool->AddComponent<WaterVolumeTrigger>();
    }
    int Sounds(const char* clip) const { return scene.soundSource->CountPlays(clip); }

    worldtest::WorldScene scene;
    kittest::PlayerRig player = scene.Player();
    BraskFPS::WeaponManager* weapons = nullptr;
    engine::Object* pool = nullptr;
    engine::PostProcessVolume* look = nullptr;
    engine::PostProcessProfilePtr standard = engine::PostProcessProfile::Make("standard");
    engine::PostProcessProfilePtr water = engine::PostProcessProfile::Make("water");
};

TEST(WaterVolumeTrigger, SwimmingAndTheWeaponFollowTheBodyAndTheLookFollowsTheCamera) {
    WaterScene w;
    engine::LogCapture log;
    w.scene.Frames(1);
    EXPECT_FALSE(PlayerController::isSwimming);
    EXPECT_EQ(PlayerController::waterSurfaceHeight, PlayerController::kNoWater);

    // Wading in: the body and the camera (at eye height, under the surface) are both in.
    w.scene.Walk(1.5f);
    ASSERT_GT(w.player.body->Position().z, 5.0f);
    EXPECT_TRUE(log.Contains("Player enter water volume"));
    EXPECT_TRUE(PlayerController::isSwimming);
    EXPECT_EQ(PlayerController::waterSurfaceHeight, 4.0f);
    EXPECT_EQ(w.weapons->activeWeapon, nullptr);
    EXPECT_FALSE(w.scene.rifle->GetObject().ActiveSelf());
    EXPECT_EQ(w.Sounds("hide"), 1);
    EXPECT_EQ(w.look->profile, w.water);

    // Floating up, the camera comes out of the water while the body still swims.
    w.scene.Run(2.0f);
    EXPECT_GT(w.player.camera->Position().y, 4.3f);
    EXPECT_EQ(w.look->profile, w.standard);
    EXPECT_TRUE(PlayerController::isSwimming);
    EXPECT_EQ(PlayerController::waterSurfaceHeight, 4.0f);

    // Swimming out of the far side: back on foot, and the weapon slots asked for a weapon again.
    // Nothing was chosen to come back, so the hands stay empty until the player draws one.
    w.scene.Walk(4.0f);
    ASSERT_GT(w.player.body->Position().z, 15.5f);
    EXPECT_TRUE(log.Contains("Player exit water volume"));
    EXPECT_FALSE(PlayerController::isSwimming);
    EXPECT_EQ(PlayerController::waterSurfaceHeight, PlayerController::kNoWater);
    EXPECT_EQ(w.Sounds("unhide"), 1);
    EXPECT_EQ(w.weapons->activeWeapon, nullptr);
    EXPECT_EQ(w.look->profile, w.standard);
    w.scene.Run(1.0f);
    EXPECT_NEAR(w.player.body->Position().y, 1.0f, 0.05f);
}

TEST(WaterVolumeTrigger, ACameraAloneSwitchesOnlyTheLook) {
    WaterScene w;
    engine::Object& drone = w.scene.world.CreateObject("Drone Camera");
    drone.SetTag("MainCamera");
    drone.SetPosition({20.0f, 2.0f, 10.0f});
    auto* lens = drone.AddComponent<engine::SphereCollider>();
    lens->radius = 0.2f;
    lens->isTrigger = true;
    drone.AddComponent<engine::Rigidbody>()->isKinematic = true;
    w.scene.Frames(2);

    engine::LogCapture log;
    drone.SetPosition({0.0f, 2.0f, 10.0f});
    w.scene.Frames(2);
    EXPECT_EQ(w.look->profile, w.water);
    EXPECT_FALSE(PlayerController::isSwimming);
    EXPECT_EQ(PlayerController::waterSurfaceHeight, PlayerController::kNoWater);
    EXPECT_EQ(w.weapons->activeWeapon, w.scene.rifle);
    EXPECT_TRUE(w.scene.rifle->GetObject().ActiveSelf());

    drone.SetPosition({20.0f, 2.0f, 10.0f});
    w.scene.Frames(2);
    EXPECT_EQ(w.look->profile, w.standard);
    EXPECT_EQ(w.Sounds("unhide"), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(WaterVolumeTrigger, WithoutTheLookOrTheWeaponSlotsTheSwimmingStillFollows) {
    WaterScene w(false, false);
    const engine::LogCapture log;
    w.scene.Frames(2);
    w.player.body->SetPosition({0.0f, 1.0f, 10.0f});
    w.scene.Frames(2);
    EXPECT_TRUE(PlayerController::isSwimming);
    EXPECT_EQ(PlayerController::waterSurfaceHeight, 4.0f);
    w.player.body->SetPosition({0.0f, 1.0f, 30.0f});
    w.scene.Frames(2);
    EXPECT_FALSE(PlayerController::isSwimming);
    EXPECT_EQ(PlayerController::waterSurfaceHeight, PlayerController::kNoWater);
}

}  // namespace
