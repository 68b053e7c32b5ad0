// The player folder's class-wide values, defined here next to the one reset that puts them back as
// the program starts them (see engine::ClassWideState). A program that uses any of them links this
// file, and so registers the reset.

#include "platform/core/ClassWideState.h"
#include "platform/ui/Text.h"
#include "player/FadeMessage.h"
#include "player/InputManager.h"
#include "player/ReticleAnimation.h"
#include "player/UseObjects.h"

bool InputManager::useMobileInput = false;
engine::Vec2 InputManager::joystickInputVector{0.0f};
engine::Vec2 InputManager::touchPanelLook{0.0f};
float InputManager::horizontalFactor = 0.0f;
float InputManager::verticalFactor = 0.0f;
bool BraskFPS::UseObjects::useState = false;
bool ReticleAnimation::shot = false;
engine::Ref<engine::Text> FadeMessage::_text;

namespace {
void Reset() {
    InputManager::useMobileInput = false;
    InputManager::joystickInputVector = engine::Vec2(0.0f);
    InputManager::touchPanelLook = engine::Vec2(0.0f);
    InputManager::horizontalFactor = 0.0f;
    InputManager::verticalFactor = 0.0f;
    BraskFPS::UseObjects::useState = false;
    ReticleAnimation::shot = false;
    FadeMessage::_text = nullptr;
}
const bool registered = engine::ClassWideState::Register(&Reset);
}  // namespace
