/*
 * Turns left-button presses and drags into a fraction of the widget's on-screen width, then into a
 * value. Every change of the value ends in Set, which alone refuses NaN, applies the range and
 * decides whether handlers run.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
    const float span = maxValue - minValue;
    return span != 0.0f ? (value_ - minValue) / span : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) {
        return;
    }
    minValue = std::min(min, max);
    maxValue = std::max(min, max);
    // Applied again after the new limits are in place: a value of 8 under a new range of 0 to 5
    // becomes 5 and notifies.
    Set(value_, true);
}

void Slider::OnPointerDown(PointerEvent& event) {
    if (event.button == PointerButton::Left) {
        SetFromPointer(event);
    }
}

void Slider::OnDrag(PointerEvent& event) {
    if (event.button == PointerButton::Left) {
        SetFromPointer(event);
    }
}

float Slider::Constrained(float value) const {
    // The limits are public and may be written backwards, while std::clamp needs them in order.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetFromPointer(const PointerEvent& event) {
    const RectTransform* rect = GetObject().GetComponent<RectTransform>();
    if (!interactable || rect == nullptr) {
        return;
    }
    const RectTransform::Rect area = rect->ScreenRect();
    if (area.size.x <= 0.0f) {
        return;
    }
    // With an area starting at 100 and 200 wide, x 150 gives 0.25; a drag past either end is
    // clamped.
    SetNormalizedValue((event.position.x - area.min.x) / area.size.x);
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) {
        return;
    }
    const float next = Constrained(value);
    if (next == value_) {
        return;
    }
    // Stored before the handlers run, so they read the new value.
    value_ = next;
    if (notify) {
        onValueChanged.Invoke();
    }
}

}  // namespace engine
