#pragma once
// The railway kit's driving panel: an engine toggle and a brake and an acceleration slider for one
// locomotive. Every frame it copies the sliders to the locomotive's inputs, unless the locomotive's
// player input is enabled (the keys drive then, and the sliders show what they set). With the
// automatic-brakes option the locomotive brakes by itself and the brake slider shows its brake.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Slider;
}

namespace railway {

class LocomotiveController;
class TrainPlayerInput;

class DrivingPanel : public engine::Component {
  public:
    engine::Ref<LocomotiveController> locomotive;
    // 0 releases the brakes, 1 brakes fully.
    engine::Ref<engine::Slider> brakeSlider;
    // Signed: forward above 0, reverse below; the magnitude is the fraction of top speed aimed at.
    engine::Ref<engine::Slider> accelerationSlider;
    bool automaticBrakes = false;
    // The keyboard driving that takes over while enabled; the locomotive's own when not set.
    engine::Ref<TrainPlayerInput> playerInput;

    void OnStart() override;
    void OnTick() override;

    // The engine toggle: engines on when they are off, off when they are on.
    void ToggleEngine();

    static void RegisterOperations(engine::Operations<DrivingPanel>& ops);
};

}  // namespace railway
