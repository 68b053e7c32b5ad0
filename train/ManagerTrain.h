#pragma once
// The cab's two levers. The use ray raises TriggerEngine or TriggerDirection while the player looks
// at the engine lever or the direction lever; every frame the manager then offers the on-screen use
// button with that lever's action as its one action, and hides it (with no action) while neither is
// in view. A lever action moves its lever to the other position and drives the railway kit's
// driving panel, which hands its sliders on to the locomotive.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}
namespace railway {
class DrivingPanel;
}

class ManagerTrain : public engine::Component {
  public:
    engine::Ref<railway::DrivingPanel> ManagerController;
    // Carries the button that is offered while a lever is in view.
    engine::Ref<engine::Object> UseButton;
    // The levers' movable parts.
    engine::Ref<engine::Object> Engine;
    engine::Ref<engine::Object> Directio;
    // Shown while the engine lever is at off.
    engine::Ref<engine::Object> IndicateurStop;
    // Engine lever on.
    bool RunTrain = false;
    // Direction lever moved from where it starts.
    bool ChangeDirect = false;
    // Raised by the use ray: the engine control (tag "StartEngine") is in view, within reach.
    bool TriggerEngine = false;
    // Raised by the use ray: the direction control (tag "ChangeDirection") is in view.
    bool TriggerDirection = false;

    void OnTick() override;

    // The engine lever: on starts the engines and releases the brakes, off stops and brakes.
    void StartTrain();
    // The direction lever: full throttle when moved, half when back.
    void ChangeDirection();

    static void RegisterOperations(engine::Operations<ManagerTrain>& ops);

  private:
    // Shows the use button with `operation` as its one action.
    void OfferUseButton(const char* operation);
    void SetBrake(float value);
};
