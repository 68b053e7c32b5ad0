/*
 * Puts static members back to their starting values, because statics outlive any one world and
 * would carry over into the next.
 */
#include "player/ClassWideState.h"

#include "platform/ui/Text.h"
#include "player/FadeMessage.h"
#include "player/InputManager.h"
#include "player/ReticleAnimation.h"
#include "player/UseObjects.h"

namespace player {

void ResetClassWideState() {
    InputManager::useMobileInput = false;
    InputManager::joystickInputVector = engine::Vec2{0.0f};
    InputManager::touchPanelLook = engine::Vec2{0.0f};
    InputManager::horizontalFactor = 0.0f;
    InputManager::verticalFactor = 0.0f;
    BraskFPS::UseObjects::useState = false;
    ReticleAnimation::shot = false;
    // Messages have no widget until a FadeMessage is enabled again.
    FadeMessage::_text = nullptr;
}

}  // namespace player
