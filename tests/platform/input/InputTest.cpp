/*
 * Writes key, pointer, scroll, axis and touch changes into a world's Input service and checks what
 * a game reads back. Each test follows the same path: write the change, step the world one frame
 * so that the service takes its snapshot, then read. Down, up, motion and touch phases describe a
 * single frame, so the number of steps between a write and a check matters. The last test needs no
 * world and checks the key name table in both directions.
 */
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

class InputTest : public ::testing::Test {
  protected:
    void Frame() { world.Step(0.02f); }

    engine::World world;
    // Declared after the world because members are built in order and this reference comes from
    // the world.
    Input& input = world.Service<Input>();
};

TEST_F(InputTest, KeysGoDownStayHeldAndGoUpFrameByFrame) {
    input.PressKey(KeyCode::F5);
    EXPECT_FALSE(input.GetKey(KeyCode::F5));  // nothing changes inside the frame already running
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F5));
    EXPECT_TRUE(input.GetKey(KeyCode::F5));
    EXPECT_TRUE(input.AnyKeyDown());
    Frame();
    // The key is still held, but the down edge belongs to the frame before.
    EXPECT_FALSE(input.GetKeyDown(KeyCode::F5));
    EXPECT_TRUE(input.GetKey(KeyCode::F5));
    input.ReleaseKey(KeyCode::F5);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::F5));
    EXPECT_FALSE(input.GetKey(KeyCode::F5));
    Frame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::F5));

    // A tap between two frames is still seen going down and up.
    input.PressKey(KeyCode::Escape);
    // Both edges fall into one snapshot, so down and up are true together while GetKey gives the
    // final state, released.
    input.ReleaseKey(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));

    // Mouse buttons are the Mouse0 … Mouse2 keys; other numbers are never pressed.
    input.SetMouseButton(1, true);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetKey(KeyCode::Mouse1));
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_FALSE(input.GetKey(KeyCode::None));
}

TEST_F(InputTest, NamedAxesFollowKeysPointerMotionScrollAndDriverValues) {
    input.PressKey(KeyCode::D);
    input.PressKey(KeyCode::S);
    input.SetPointerPosition({100, 100});
    // This frame makes (100, 100) the starting point, so the next one measures motion from there.
    Frame();
    input.SetPointerPosition({130, 90});
    input.AddPointerMotion({10, 0});
    input.AddScroll(-1.0f);
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -1.0f);
    // The pointer moved 130 - 100 = 30 and the driver added 10; the axis reports a tenth of the 40
    // pixels. Vertically it is 90 - 100 = -10, which reads -1.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), -0.1f);
    EXPECT_EQ(input.MousePosition(), engine::Vec2(130, 90));
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);  // motion is per frame

    input.PressKey(KeyCode::LeftArrow);  // both directions held cancel out
    // A value set by the driver wins over the keys: S is still held and would give -1.
    input.SetAxis("Vertical", 0.25f);
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.25f);
    input.ClearAxis("Vertical");
    // Clearing takes effect at once, with no frame in between, and the held S counts again.
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -1.0f);

    engine::LogCapture log;
    EXPECT_FLOAT_EQ(input.GetAxis("Fire9"), 0.0f);
    // The second read of the same unknown name adds no log line, so a game asking every frame does
    // not flood the log.
    EXPECT_FLOAT_EQ(input.GetAxis("Fire9"), 0.0f);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Input axis Fire9 is not set up"});
}

TEST_F(InputTest, TouchesBeginMoveAndEndOncePerFrame) {
    input.SetTouch(3, {10, 10});
    Frame();
    // Touches are read by index from 0, while 3 is the finger id the driver uses to update or end
    // one.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.SetTouch(3, {15, 12});
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, engine::Vec2(5, 2));
    input.EndTouch(3);
    Frame();
    // An ended touch stays listed for one frame so that a game can see the Ended phase, then it is
    // gone.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);

    // A touch that begins and ends between two frames still shows both phases.
    input.SetTouch(4, {1, 1});
    input.EndTouch(4);
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The end was held back one frame, since a touch has one phase per frame.
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(5).fingerId, 0);  // out of range reads a default touch
}

TEST(KeyCodeTest, NamesRoundTrip) {
    // Relies on the key codes running from 0 to kKeyCodeCount - 1 without gaps. A key added
    // without a name of its own fails here.
    for (int i = 0; i < engine::kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(engine::KeyCodeFromName(engine::KeyCodeName(key)), key) << engine::KeyCodeName(key);
    }
    EXPECT_EQ(engine::KeyCodeName(KeyCode::Alpha1), "Alpha1");
    EXPECT_FALSE(engine::KeyCodeFromName("Hyper").has_value());
}

}  // namespace
