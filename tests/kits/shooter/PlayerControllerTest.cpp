// The first-person controller: walking through the physics (floors and walls hold the player),
// what stops it, swimming at the water surface, jumping and crouching, and the look with the
// inventory window's guard.

#include "tests/kits/KitFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using shooter::PlayerController;

class PlayerControllerTest : public ::testing::Test {
  protected:
    void Walk(float seconds, float vertical = 1.0f) {
        scene.GetInput().SetAxis("Vertical", vertical);
        scene.Run(seconds);
        scene.GetInput().ClearAxis("Vertical");
    }
    float Yaw() const { return engine::EulerAngles(player.body->Rotation()).y; }

    kittest::KitScene scene;
    engine::Object& floor = scene.Floor();
    kittest::PlayerRig player = scene.Player();
};

TEST_F(PlayerControllerTest, WalksOnTheFloorAndIsHeldByAWall) {
    Walk(1.0f);
    const float z = player.body->Position().z;
    EXPECT_GT(z, 2.0f);
    EXPECT_NEAR(player.body->Position().y, 1.0f, 0.05f);
    EXPECT_TRUE(player.controller->IsGrounded());

    // A wall whose near face is 2 units ahead: the capsule (radius 0.4) stops against it.
    scene.Box("Wall", {0.0f, 2.0f, z + 2.25f}, {10.0f, 4.0f, 0.5f});
    Walk(2.0f);
    EXPECT_GT(player.body->Position().z, z + 1.4f);
    EXPECT_LT(player.body->Position().z, z + 1.65f);
    EXPECT_NEAR(player.body->Position().y, 1.0f, 0.05f);
}

TEST_F(PlayerControllerTest, NoWalkingWhileMovementIsForbiddenOrTheControllerIsOff) {
    const struct {
        bool canMove;
        bool enabled;
        bool dead;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        PlayerController::canMove = c.canMove;
        player.controller->SetEnabled(c.enabled);
        shooter::PlayerStats::isPlayerDead = c.dead;
        const engine::Vec3 start = player.body->Position();
        Walk(0.5f);
        EXPECT_LT(engine::Distance(player.body->Position(), start), 0.05f)
            << c.canMove << c.enabled << c.dead;
        shooter::PlayerController::canMove = true;
        shooter::PlayerStats::isPlayerDead = false;
        player.controller->SetEnabled(true);
        scene.Run(0.5f);
    }
    // And walking again once allowed.
    const float z = player.body->Position().z;
    Walk(0.5f);
    EXPECT_GT(player.body->Position().z, z + 0.5f);
}

TEST_F(PlayerControllerTest, IsMovingFollowsTheMovementAxesAndTheTouchJoystick) {
    scene.world.Step(kittest::kFrame);
    EXPECT_FALSE(player.controller->IsMoving());
    scene.GetInput().SetAxis("Horizontal", -1.0f);
    scene.world.Step(kittest::kFrame);
    EXPECT_TRUE(player.controller->IsMoving());
    scene.GetInput().ClearAxis("Horizontal");
    scene.world.Step(kittest::kFrame);
    EXPECT_FALSE(player.controller->IsMoving());

    // In touch mode the joystick both counts as moving and walks the body.
    InputManager::useMobileInput = true;
    InputManager::joystickInputVector = {1.0f, 0.0f};
    EXPECT_TRUE(player.controller->IsMoving());
    scene.Run(0.5f);
    EXPECT_GT(player.body->Position().x, 1.0f);
}

TEST_F(PlayerControllerTest, SwimmingFloatsTheBodyBelowTheWaterSurface) {
    PlayerController::isSwimming = true;
    PlayerController::waterSurfaceHeight = 4.0f;
    scene.Run(3.0f);
    EXPECT_NEAR(player.body->Position().y, 4.0f - player.controller->swimDepth, 0.05f);

    // Out of the water again it falls back to the floor.
    PlayerController::isSwimming = false;
    PlayerController::waterSurfaceHeight = PlayerController::kNoWater;
    scene.Run(2.0f);
    EXPECT_NEAR(player.body->Position().y, 1.0f, 0.05f);
}

TEST_F(PlayerControllerTest, JumpsOnlyFromTheGroundAndCrouchesWhereThereIsRoom) {
    const auto tap = [&] {
        scene.GetInput().PressKey(engine::KeyCode::Space);
        scene.world.Step(kittest::kFrame);
        scene.GetInput().ReleaseKey(engine::KeyCode::Space);
    };
    scene.Run(0.2f);
    tap();
    scene.Run(0.2f);
    EXPECT_GT(player.body->Position().y, 1.5f);
    // A second press in the air adds nothing: the apex stays that of one jump (5² / 2g above).
    tap();
    float apex = 0.0f;
    for (int i = 0; i < 100; ++i) {
        scene.world.Step(kittest::kFrame);
        apex = std::max(apex, player.body->Position().y);
    }
    EXPECT_LT(apex, 1.0f + 25.0f / (2.0f * 9.81f) + 0.1f);
    EXPECT_NEAR(player.body->Position().y, 1.0f, 0.05f);

    player.controller->ToggleCrouch();
    EXPECT_TRUE(PlayerController::isCrouching);
    scene.Run(0.5f);
    auto* capsule = player.body->GetComponent<engine::CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->height, player.controller->crouchHeight);
    EXPECT_NEAR(player.cameraHolder->LocalPosition().y, 0.7f - 0.8f, 1e-5f);
    // The feet stay on the floor: the capsule's bottom is still at 0.
    EXPECT_NEAR(player.body->Position().y + capsule->center.y - capsule->height * 0.5f, 0.0f, 0.05f);

    // Under a ceiling 1.5 above the floor there is no room to stand up.
    scene.Box("Ceiling", {0.0f, 2.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    player.controller->ToggleCrouch();
    EXPECT_TRUE(PlayerController::isCrouching);
    scene.world.DestroyImmediate(*scene.world.FindByName("Ceiling"));
    player.controller->ToggleCrouch();
    EXPECT_FALSE(PlayerController::isCrouching);
    scene.Run(0.2f);
    EXPECT_FLOAT_EQ(capsule->height, player.controller->standHeight);
    EXPECT_NEAR(player.cameraHolder->LocalPosition().y, 0.7f, 1e-5f);
}

TEST_F(PlayerControllerTest, TheLookTurnsBodyAndCameraExceptWhileTheWindowIsOpen) {
    scene.world.Step(kittest::kFrame);
    BkInventory::InventoryManager::showInventory = true;
    for (int i = 0; i < 20; ++i) {
        scene.GetInput().AddPointerMotion({30.0f, 20.0f});
        scene.world.Step(kittest::kFrame);
    }
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
    EXPECT_EQ(player.controller->mouseAbsolute, engine::Vec2(0.0f));

    BkInventory::InventoryManager::showInventory = false;
    for (int i = 0; i < 20; ++i) {
        scene.GetInput().AddPointerMotion({30.0f, 20.0f});
        scene.world.Step(kittest::kFrame);
    }
    scene.Run(0.5f);
    // Right turns the body; up pitches the camera holder up (a negative pitch).
    const engine::Vec2 look = player.controller->mouseAbsolute;
    EXPECT_GT(look.x, 10.0f);
    EXPECT_GT(look.y, 5.0f);
    EXPECT_NEAR(Yaw(), look.x, 1e-2f);
    const engine::Vec3 view = player.camera->Forward();
    EXPECT_GT(view.y, 0.0f);
    EXPECT_GT(view.x, 0.0f);

    // The look state decides the view: putting back saved values puts the view back.
    player.controller->mouseAbsolute = {0.0f, 0.0f};
    player.controller->smoothMouse = {0.0f, 0.0f};
    scene.world.Step(kittest::kFrame);
    EXPECT_NEAR(engine::Distance(player.camera->Forward(), engine::Vectors::forward), 0.0f, 1e-4f);
}

TEST(PlayerControllerBody, APlayerBuiltWithoutABodyGetsACapsuleThatStandsOnTheFloor) {
    kittest::KitScene scene;
    scene.Floor();
    engine::Object& player = scene.world.CreateObject("Player");
    player.SetPosition({0.0f, 1.5f, 0.0f});
    player.AddComponent<shooter::PlayerController>();
    ASSERT_NE(player.GetComponent<engine::CapsuleCollider>(), nullptr);
    ASSERT_NE(player.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(player.GetComponent<engine::Rigidbody>()->freezeRotation);
    scene.Run(2.0f);
    EXPECT_NEAR(player.Position().y, 1.0f, 0.05f);
}

}  // namespace
