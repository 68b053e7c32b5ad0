#pragma once
// Shows the slider on its own object as a whole-number percentage in a text label (0.75 shows 75).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class ControllingSliders : public engine::Component {
  public:
    engine::Ref<engine::Text> Value;
    // The slider on the own object, found when first active.
    engine::Ref<engine::Slider> ValueSlider;

    void OnStart() override;
    void OnTick() override;
};
