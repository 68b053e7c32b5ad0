#pragma once
// A value within a range, set by code or by pressing and dragging along the widget from left
// (minValue) to right (maxValue). The change handlers run whenever the value actually changes.
// Change the range through SetRange so that the value is kept inside it.

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerDownHandler.h"

namespace engine {

class Slider : public Component, public PointerDownHandler, public DragHandler {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // Rounds every value to the nearest whole number.
    bool wholeNumbers = false;
    bool interactable = true;
    Signal onValueChanged;

    float Value() const { return value_; }
    // Clamps into the range (rounded with wholeNumbers) and runs the handlers if the value changed.
    // NaN is refused and leaves the value as it was.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue; 0 for an empty range.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    // Sets the range (swapped if given backwards) and clamps the value into it, notifying a change.
    void SetRange(float min, float max);

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

  private:
    float Constrained(float value) const;
    void SetFromPointer(const PointerEvent& event);
    void Set(float value, bool notify);

    float value_ = 0.0f;
};

}  // namespace engine
