/*
 * Looks the slider up once at start, then rewrites the label from its value on every tick; while
 * either one is missing, the label keeps its text.
 */
#include "world/ControllingSliders.h"

#include "platform/core/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>

void ControllingSliders::OnStart() { ValueSlider = GetComponent<engine::Slider>(); }

void ControllingSliders::OnTick() {
    const engine::Slider* slider = ValueSlider.Get();
    engine::Text* label = Value.Get();
    if (slider == nullptr || label == nullptr) {
        return;
    }
    // Truncated toward zero, not rounded: 75.6 shows 75.
    label->text = std::to_string(static_cast<int>(slider->Value() * 100.0f));
}
