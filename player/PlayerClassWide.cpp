// The player folder's class-wide values, defined here next to the one reset that puts them back as
// the program starts them (see engine::ClassWideState). A program that uses any of them links this
// file, and so registers the reset.

#include "platform/core/ClassWideState.h"
#include "player/InputManager.h"

bool InputManager::useMobileInput = false;
engine::Vec2 InputManager::joystickInputVector{0.0f};
engine::Vec2 InputManager::touchPanelLook{0.0f};
float InputManager::horizontalFactor = 0.0f;
float InputManager::verticalFactor = 0.0f;

namespace {
void Reset() {
    InputManager::useMobileInput = false;
    InputManager::joystickInputVector = engine::Vec2(0.0f);
    InputManager::touchPanelLook = engine::Vec2(0.0f);
    InputManager::horizontalFactor = 0.0f;
    InputManager::verticalFactor = 0.0f;
}
const bool registered = engine::ClassWideState::Register(&Reset);
}  // namespace
