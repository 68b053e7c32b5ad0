// The on-screen joystick and the touch look panel write the input settings' shared values; the
// weapon sway lags the weapons behind the look.

#include "platform/kits/shooter/TouchJoystick.h"
#include "platform/kits/shooter/TouchLookPanel.h"
#include "platform/kits/shooter/WeaponSway.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/kits/KitFixture.h"

#include <gtest/gtest.h>

namespace {

// Drives the touch controls through a real canvas and a simulated pointer, then reads the static
// values that movement and looking take their input from. The constructor lays out a joystick and
// a look area, and each helper changes the pointer and runs one frame so the event system can
// deliver it. Positions have to be set before the button goes down, or the jump to the new place
// would count as a drag. The weapon sway test needs no canvas; it feeds pointer motion to a player
// rig.
class TouchControlsTest : public ::testing::Test {
  protected:
    TouchControlsTest() {
        scene.world.Service<engine::EventSystem>();
        engine::Object& canvas = scene.world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        engine::Object& stick = scene.world.CreateObject("Joystick", &canvas);
        stickRect = stick.AddComponent<engine::RectTransform>();
        stickRect->anchorMin = stickRect->anchorMax = {0.0f, 0.0f};
        stickRect->anchoredPosition = {200.0f, 200.0f};
        stickRect->sizeDelta = {200.0f, 200.0f};
        stick.AddComponent<engine::Image>();
        joystick = stick.AddComponent<shooter::TouchJoystick>();
        engine::Object& knob = scene.world.CreateObject("Knob", &stick);
        joystick->handle = knob.AddComponent<engine::RectTransform>();

        engine::Object& look = scene.world.CreateObject("Look Area", &canvas);
        auto* lookRect = look.AddComponent<engine::RectTransform>();
        lookRect->anchorMin = lookRect->anchorMax = {0.0f, 0.0f};
        lookRect->anchoredPosition = {900.0f, 300.0f};
        lookRect->sizeDelta = {400.0f, 400.0f};
        look.AddComponent<engine::Image>();
        // Half a unit of look per unit dragged, so the 30 unit drag below reads 15.
        look.AddComponent<shooter::TouchLookPanel>()->sensitivity = 0.5f;
        scene.world.Step(kittest::kFrame);
    }
    void PointerAt(engine::Vec2 p) {
        scene.GetInput().SetPointerPosition(p);
        scene.world.Step(kittest::kFrame);
    }
    void Button(bool held) {
        scene.GetInput().SetMouseButton(0, held);
        scene.world.Step(kittest::kFrame);
    }

    // Owns every object the pointers below refer to.
    kittest::KitScene scene;
    engine::RectTransform* stickRect = nullptr;
    shooter::TouchJoystick* joystick = nullptr;
};

TEST_F(TouchControlsTest, TheJoystickWritesItsDeflectionAndCentresOnRelease) {
    const engine::Vec2 centre = stickRect->ScreenRect().Center();
    PointerAt(centre + engine::Vec2{50.0f, 0.0f});
    // The joystick is 200 wide, so 50 right of its centre is half of the 100 unit radius: 0.5.
    Button(true);
    EXPECT_NEAR(InputManager::joystickInputVector.x, 0.5f, 1e-4f);
    EXPECT_NEAR(InputManager::joystickInputVector.y, 0.0f, 1e-4f);
    EXPECT_NEAR(joystick->handle->anchoredPosition.x, 50.0f, 1e-3f);

    // Dragged far out it holds full deflection in that direction.
    PointerAt(centre + engine::Vec2{0.0f, 400.0f});
    // 400 is four times the radius; the vector is held to length 1 and its direction kept.
    EXPECT_NEAR(InputManager::joystickInputVector.x, 0.0f, 1e-4f);
    EXPECT_NEAR(InputManager::joystickInputVector.y, 1.0f, 1e-4f);

    // The pointer is still far outside the joystick here, so the release has to reach the control
    // that took the press.
    Button(false);
    EXPECT_EQ(InputManager::joystickInputVector, engine::Vec2(0.0f));
    EXPECT_EQ(joystick->handle->anchoredPosition, engine::Vec2(0.0f));
}

TEST_F(TouchControlsTest, TheLookPanelPassesEachFramesDragAndNothingWithout) {
    PointerAt({1100.0f, 500.0f});
    Button(true);
    PointerAt({1130.0f, 500.0f});
    EXPECT_NEAR(InputManager::touchPanelLook.x, 15.0f, 1e-3f);
    // The frame's value is there for the frame ticks and gone after them.
    scene.world.Step(kittest::kFrame);
    // The button is still held but the pointer has not moved, so the look must not keep turning.
    EXPECT_EQ(InputManager::touchPanelLook, engine::Vec2(0.0f));
    Button(false);
}

TEST(WeaponSway, TheHolderLagsBehindTheLookAndEasesBackExceptWhileTheWindowIsOpen) {
    kittest::KitScene scene;
    kittest::PlayerRig player = scene.Player();
    engine::Object& holder = scene.world.CreateObject("Weapon Holder", player.camera);
    // Set before the sway is added and the first frame runs, because this is the rest position the
    // holder must return to.
    holder.SetLocalPosition({0.2f, -0.2f, 0.5f});
    holder.AddComponent<shooter::WeaponSway>();
    scene.world.Step(kittest::kFrame);

    const auto turn = [&] {
        for (int i = 0; i < 5; ++i) {
            // 20 units of sideways motion in each of five frames, enough to build up a visible
            // lag.
            scene.GetInput().AddPointerMotion({20.0f, 0.0f});
            scene.world.Step(kittest::kFrame);
        }
    };
    BkInventory::InventoryManager::showInventory = true;
    turn();
    EXPECT_EQ(holder.LocalPosition(), engine::Vec3(0.2f, -0.2f, 0.5f));
    BkInventory::InventoryManager::showInventory = false;
    turn();
    // Looking right pushes the holder left, by at least 0.01 and at most 0.06.
    EXPECT_LT(holder.LocalPosition().x, 0.2f - 0.01f);
    EXPECT_GE(holder.LocalPosition().x, 0.2f - 0.06f);
    // Two seconds without motion bring it back to rest.
    scene.Run(2.0f);
    EXPECT_NEAR(holder.LocalPosition().x, 0.2f, 1e-3f);
}

}  // namespace
