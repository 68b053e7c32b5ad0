// Manning the turret: the button offered in its volume, control handed to the turret and back, and
// the gun turning towards where the player points or touches.

#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "tests/train/TrainFixture.h"
#include "train/GunController.h"

namespace {

constexpr engine::Vec2 kManButton{1700.0f, 200.0f};
constexpr engine::Vec3 kInside{0.0f, 0.0f, 0.0f};
constexpr engine::Vec3 kOutside{0.0f, 0.0f, -6.0f};

// A turret whose trigger volume (3 × 2 × 3) stands on the floor at the origin, with its gun and its
// camera looking along +z, and the player on the floor outside the volume.
struct TurretScene : traintest::TrainScene {
    TurretScene() {
        Floor();
        rig = Player(kOutside);
        engine::Object& turret = world.CreateObject("Turret");
        turret.SetPosition({0.0f, 1.0f, 0.0f});
        auto* volume = turret.AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {3.0f, 2.0f, 3.0f};
        gun = &world.CreateObject("Gun", &turret);
        gun->SetLocalPosition({0.0f, 0.5f, 0.0f});
        view = &world.CreateObject("Turret Camera", &turret);
        view->SetLocalPosition({0.0f, 1.0f, -1.0f});
        camera = view->AddComponent<engine::Camera>();
        view->SetActive(false);
        button = &ScreenButton("Man Turret", kManButton);

        controller = turret.AddComponent<GunController>();
        controller->CameraShootel = view;
        controller->Gun = gun;
        controller->PlayerObejct = rig.body;
        controller->ButtonToActivate = &button->GetObject();
        controller->ValueZ = 15.0f;
        Step();
    }
    // The player put down with the feet at `feet`, for a few frames.
    void PutPlayer(engine::Vec3 feet) {
        rig.body->SetPosition(feet + engine::Vec3{0.0f, 1.0f, 0.0f});
        Run(0.1f);
    }
    void PressButton() { TouchTap(kManButton); }
    bool Manned() const { return controller->UsingGun; }
    bool PlayerInControl() const { return rig.controller->IsEnabled(); }

    kittest::PlayerRig rig;
    engine::Object* gun = nullptr;
    engine::Object* view = nullptr;
    engine::Camera* camera = nullptr;
    engine::Button* button = nullptr;
    GunController* controller = nullptr;
};

TEST(Turret, OnePressMansTheTurretHoweverOftenThePlayerCameInAndLeavingTheVolumeKeepsIt) {
    TurretScene scene;
    EXPECT_FALSE(scene.Shown(*scene.button));
    for (int entry = 0; entry < 3; ++entry) {
        scene.PutPlayer(kInside);
        EXPECT_TRUE(scene.Shown(*scene.button)) << entry;
        if (entry < 2) {
            scene.PutPlayer(kOutside);
            EXPECT_FALSE(scene.Shown(*scene.button)) << entry;
        }
    }
    scene.PressButton();
    EXPECT_TRUE(scene.Manned());
    EXPECT_FALSE(scene.PlayerInControl());
    EXPECT_TRUE(scene.Shown(*scene.view));

    // Out of the volume the button goes, but the turret stays manned.
    scene.PutPlayer(kOutside);
    EXPECT_FALSE(scene.Shown(*scene.button));
    EXPECT_TRUE(scene.Manned());
    EXPECT_FALSE(scene.PlayerInControl());

    scene.PutPlayer(kInside);
    scene.PressButton();
    EXPECT_FALSE(scene.Manned());
    EXPECT_TRUE(scene.PlayerInControl());
    EXPECT_FALSE(scene.Shown(*scene.view));
}

TEST(Turret, ThePlayerCannotWalkWhileTheTurretIsManned) {
    TurretScene scene;
    scene.PutPlayer(kInside);
    scene.PressButton();
    const float before = scene.rig.body->Position().z;
    scene.GetInput().PressKey(engine::KeyCode::W);
    scene.Run(1.0f);
    EXPECT_NEAR(scene.rig.body->Position().z, before, 0.01f);

    scene.GetInput().ReleaseKey(engine::KeyCode::W);
    scene.PressButton();
    scene.GetInput().PressKey(engine::KeyCode::W);
    scene.Run(1.0f);
    EXPECT_GT(scene.rig.body->Position().z, before + 1.0f);
}

TEST(Turret, TheGunTurnsTowardsWhereThePlayerPoints) {
    const struct {
        const char* what;
        float cameraYaw;
        engine::Vec2 pointer;
        engine::Vec3 aim;  // Euler angles the gun turns towards
    } cases[] = {
        {"straight ahead", 0.0f, {960.0f, 540.0f}, {0.0f, 0.0f, 15.0f}},
        // The camera looking along -x: the ray's direction is (-1, 0, 0).
        {"far left", -90.0f, {960.0f, 540.0f}, {0.0f, 50.0f, 15.0f}},
        // The top edge of a 60-degree view: a direction 30 degrees up, half of it upward.
        {"up", 0.0f, {960.0f, 1080.0f}, {25.0f, 0.0f, 15.0f}},
    };
    for (const auto& c : cases) {
        TurretScene scene;
        scene.view->SetLocalEulerAngles({0.0f, c.cameraYaw, 0.0f});
        scene.PutPlayer(kInside);
        scene.PressButton();
        scene.GetInput().SetPointerPosition(c.pointer);
        scene.Step();
        EXPECT_NEAR(scene.controller->CurrentRotation.x, c.aim.x, 1e-3f) << c.what;
        EXPECT_NEAR(scene.controller->CurrentRotation.y, c.aim.y, 1e-3f) << c.what;
        EXPECT_FLOAT_EQ(scene.controller->CurrentRotation.z, c.aim.z) << c.what;
        EXPECT_NEAR(scene.controller->ValueX, c.aim.x, 1e-3f) << c.what;
        EXPECT_NEAR(scene.controller->ValueY, c.aim.y, 1e-3f) << c.what;

        // Each frame the gun closes a fifth of the remaining turn at 50 frames a second.
        const engine::Quat target = engine::Euler(c.aim);
        const float left = traintest::Apart(scene.gun->Rotation(), target);
        scene.Step();
        EXPECT_NEAR(traintest::Apart(scene.gun->Rotation(), target), 0.8f * left, 0.05f * left + 1e-3f)
            << c.what;
        scene.Run(2.0f);
        EXPECT_LT(traintest::Apart(scene.gun->Rotation(), target), 0.1f) << c.what;
    }
}

TEST(Turret, OnATouchScreenTheGunFollowsTheLatestTouchAndStaysWhereTheFingerLifted) {
    TurretScene scene;
    scene.PutPlayer(kInside);
    scene.PressButton();
    scene.GetInput().SetTouch(3, {960.0f, 1080.0f});
    scene.Step();
    EXPECT_NEAR(scene.controller->ValueX, 25.0f, 1e-3f);
    EXPECT_NEAR(scene.controller->ValueY, 0.0f, 1e-3f);
    scene.GetInput().EndTouch(3);
    scene.Run(0.5f);
    EXPECT_NEAR(scene.controller->ValueX, 25.0f, 1e-3f) << "aimed where the finger lifted";
    scene.GetInput().SetPointerPosition({960.0f, 540.0f});
    scene.Step();
    EXPECT_NEAR(scene.controller->ValueX, 0.0f, 1e-3f) << "the mouse takes over once it moves";
}

TEST(Turret, AnUnmannedTurretLeavesTheGunAlone) {
    TurretScene scene;
    scene.gun->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    const engine::Quat resting = scene.gun->Rotation();
    scene.GetInput().SetPointerPosition({0.0f, 0.0f});
    scene.Run(1.0f);
    EXPECT_LT(traintest::Apart(scene.gun->Rotation(), resting), 1e-3f);
    EXPECT_TRUE(scene.PlayerInControl());
    EXPECT_FALSE(scene.Shown(*scene.view));
}

}  // namespace
