// The player folder's class-wide values go back to their start with every reset.

#include "platform/core/ClassWideState.h"
#include "player/InputManager.h"

#include <gtest/gtest.h>

namespace {

// Every field is first moved off its starting value, so one that the reset misses fails its own
// check. The fields are static and would otherwise carry their values into later tests of the same
// process.
TEST(PlayerClassWide, ResetClearsTheSharedInputValues) {
    InputManager::useMobileInput = true;
    InputManager::joystickInputVector = {0.5f, -1.0f};
    InputManager::touchPanelLook = {3.0f, 4.0f};
    InputManager::horizontalFactor = 0.7f;
    InputManager::verticalFactor = -0.2f;
    engine::ClassWideState::ResetAll();
    EXPECT_FALSE(InputManager::useMobileInput);
    EXPECT_EQ(InputManager::joystickInputVector, engine::Vec2(0.0f));
    EXPECT_EQ(InputManager::touchPanelLook, engine::Vec2(0.0f));
    EXPECT_EQ(InputManager::horizontalFactor, 0.0f);
    EXPECT_EQ(InputManager::verticalFactor, 0.0f);
}

}  // namespace
