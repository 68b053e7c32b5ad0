/*
 * Lowers the shared widget's opacity while it holds text, then empties it and restores full
 * opacity for the next message.
 */
#include "player/FadeMessage.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"


void FadeMessage::OnEnable() { _text = GetObject().GetComponent<engine::Text>(); }

void FadeMessage::OnTick() {
    engine::Text* message = _text.Get();
    if (message == nullptr) {
        return;
    }
    if (!message->text.empty()) {
        // At fadeSpeed 3, a 0.1 s tick takes off 0.3.
        decrease -= GetWorld().GetTime().deltaTime * fadeSpeed;
        message->color = {1.0f, 1.0f, 1.0f, decrease};
    }
    if (message->color.a <= 0.0f) {
        decrease = 1.0f;
        message->color = {1.0f, 1.0f, 1.0f, 1.0f};
        message->text.clear();
    }
}
