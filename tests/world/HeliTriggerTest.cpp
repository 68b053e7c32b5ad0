// The helicopter trigger switches the helicopter's animator on when the player's body enters, and
// for nothing else.

#include "platform/physics/Rigidbody.h"
#include "tests/world/WorldFixture.h"
#include "world/HeliTrigger.h"

#include <gtest/gtest.h>

namespace {

TEST(HeliTrigger, ThePlayerEnteringStartsTheAnimationForGood) {
    worldtest::WorldScene scene;
    scene.Floor();
    const kittest::PlayerRig player = scene.Player();
    auto* animator = scene.world.CreateObject("Helicopter").AddComponent<engine::Animator>();
    animator->SetEnabled(false);
    engine::Object& pad = scene.Volume("Helipad", {0.0f, 1.5f, 5.0f}, {4.0f, 3.0f, 2.0f});
    pad.AddComponent<HeliTrigger>()->heliAnimator = animator;

    // A crate pushed onto the pad does nothing.
    engine::Object& crate = scene.Box("Crate", {6.0f, 0.5f, 5.0f}, {0.5f, 0.5f, 0.5f});
    crate.AddComponent<engine::Rigidbody>();
    scene.Frames(2);
    crate.SetPosition({1.0f, 0.5f, 5.0f});
    scene.Frames(3);
    EXPECT_FALSE(animator->IsEnabled());

    // Walking across the pad starts it; off the pad and back, it simply stays on.
    scene.Walk(2.0f);
    ASSERT_GT(player.body->Position().z, 6.5f);
    EXPECT_TRUE(animator->IsActiveAndEnabled());
    scene.Walk(2.0f, {0.0f, -1.0f});
    EXPECT_TRUE(animator->IsActiveAndEnabled());
}

}  // namespace
