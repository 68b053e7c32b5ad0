/*
 * Flips a flag on F1 and writes the label's colour from it every tick; hiding only makes the
 * colour transparent, so the string is kept.
 */
#include "player/HideMessage.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

void HideMessage::OnStart() { text = GetObject().GetComponent<engine::Text>(); }

void HideMessage::OnTick() {
    if (GetWorld().Service<engine::Input>().GetKeyDown(engine::KeyCode::F1)) {
        visible = !visible;
    }
    if (engine::Text* label = text.Get()) {
        label->color = visible ? engine::Rgba{1.0f, 1.0f, 1.0f, 1.0f} : engine::Rgba{0.0f, 0.0f, 0.0f, 0.0f};
    }
}
