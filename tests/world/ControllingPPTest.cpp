// The engine cut-off volume: the player's body leaving it switches the locomotive's engine off, so
// the train brakes to a stop; entering, or anything else leaving, changes nothing.

#include "platform/kits/railway/LocomotiveController.h"
#include "platform/physics/Rigidbody.h"
#include "tests/world/WorldFixture.h"
#include "world/ControllingPP.h"

#include <gtest/gtest.h>

namespace {

using railway::LocomotiveController;

// A locomotive creeping along +z with its engine running and its brakes set by itself, and the
// cut-off volume (4 wide, 20 long) travelling with it; the player stands in the volume's middle.
struct CutOffScene {
    CutOffScene() {
        scene.Floor({200.0f, 1.0f, 200.0f});
        engine::Object& engine = scene.world.CreateObject("Locomotive");
        train = engine.AddComponent<LocomotiveController>();
        train->automaticBrakes = true;
        train->enginesOn = true;
        train->acceleration = 0.2f;
        volume = &scene.Volume("Cab Volume", {0.0f, 1.5f, 0.0f}, {4.0f, 3.0f, 20.0f});
        volume->SetParent(&engine);
        volume->AddComponent<ControllingPP>()->ControllerTrain = train;
    }

    worldtest::WorldScene scene;
    kittest::PlayerRig player = scene.Player();
    LocomotiveController* train = nullptr;
    engine::Object* volume = nullptr;
};

TEST(ControllingPP, SteppingOutOfTheVolumeStopsTheTrain) {
    CutOffScene c;
    c.scene.Run(1.0f);
    EXPECT_TRUE(c.train->enginesOn);
    EXPECT_GT(c.train->Speed(), 0.0f);

    // Sideways out of the volume: the engine is off, and the brakes bring the train to rest.
    c.scene.Walk(1.0f, {1.0f, 0.0f});
    ASSERT_GT(c.player.body->Position().x, 2.5f);
    EXPECT_FALSE(c.train->enginesOn);
    c.scene.Run(2.0f);
    EXPECT_EQ(c.train->Speed(), 0.0f);

    // Back in: entering does not start it again, and an engine the driver starts keeps running.
    c.scene.Walk(1.0f, {-1.0f, 0.0f});
    ASSERT_LT(c.player.body->Position().x, 1.0f);
    EXPECT_FALSE(c.train->enginesOn);
    c.train->ToggleEngines();
    c.scene.Run(1.0f);
    EXPECT_TRUE(c.train->enginesOn);
    EXPECT_GT(c.train->Speed(), 0.0f);
}

TEST(ControllingPP, OnlyThePlayerLeavingCounts) {
    CutOffScene c;
    engine::Object& crate = c.scene.Box("Crate", {-1.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f});
    crate.SetTag("Item");
    crate.AddComponent<engine::Rigidbody>();
    c.scene.Frames(5);
    crate.SetPosition({-10.0f, 0.5f, 0.0f});
    c.scene.Frames(5);
    EXPECT_TRUE(c.train->enginesOn);
}

}  // namespace
