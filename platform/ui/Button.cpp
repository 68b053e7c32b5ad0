/*
 * Funnels left clicks and direct calls through one check before the action list runs.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::Press() {
    if (interactable && IsActiveAndEnabled()) {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEvent& event) {
    if (event.button == PointerButton::Left) {
        Press();
    }
}

}  // namespace engine
