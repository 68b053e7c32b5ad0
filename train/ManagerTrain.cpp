#include "train/ManagerTrain.h"

#include "platform/core/Object.h"
#include "platform/kits/railway/DrivingPanel.h"
#include "platform/math/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace {

// Lever poses, as local Euler angles.
constexpr engine::Vec3 kEngineOn{0.0f, 62.887f, 0.0f};
constexpr engine::Vec3 kEngineOff{0.0f, -24.024f, 0.0f};
constexpr engine::Vec3 kDirectionMoved{-91.485f, 0.0f, 90.0f};
constexpr engine::Vec3 kDirectionInitial{-185.608f, 0.0f, 90.0f};

// Throttle for each direction lever position.
constexpr float kThrottleMoved = 1.0f;
constexpr float kThrottleInitial = 0.5f;

engine::Button* ButtonOn(const engine::Ref<engine::Object>& holder) {
    engine::Object* o = holder.Get();
    return o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
}

void Pose(const engine::Ref<engine::Object>& lever, engine::Vec3 eulerDegrees) {
    if (engine::Object* o = lever.Get()) {
        o->SetLocalEulerAngles(eulerDegrees);
    }
}

void Show(const engine::Ref<engine::Object>& target, bool shown) {
    if (engine::Object* o = target.Get()) {
        o->SetActive(shown);
    }
}

}  // namespace

void ManagerTrain::OnTick() {
    // The engine lever wins when both are raised: its wiring comes last.
    if (TriggerDirection) {
        OfferUseButton("ChangeDirection");
    }
    if (TriggerEngine) {
        OfferUseButton("StartTrain");
    }
    if (!TriggerDirection && !TriggerEngine) {
        if (engine::Button* button = ButtonOn(UseButton)) {
            button->onClick.RemoveAllListeners();
        }
        Show(UseButton, false);
    }
}

void ManagerTrain::OfferUseButton(const char* operation) {
    Show(UseButton, true);
    if (engine::Button* button = ButtonOn(UseButton)) {
        // Replaced every frame, so one press runs the action once however long the lever was seen.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Ref<engine::Component>(this), operation);
    }
}

void ManagerTrain::StartTrain() {
    RunTrain = !RunTrain;
    Pose(Engine, RunTrain ? kEngineOn : kEngineOff);
    Show(IndicateurStop, !RunTrain);
    // The panel's toggle is relative: the lever and the engines agree only while nothing else
    // switches the engines.
    if (railway::DrivingPanel* panel = ManagerController.Get()) {
        panel->ToggleEngine();
    }
    SetBrake(RunTrain ? 0.0f : 1.0f);
}

void ManagerTrain::ChangeDirection() {
    ChangeDirect = !ChangeDirect;
    if (railway::DrivingPanel* panel = ManagerController.Get()) {
        if (engine::Slider* throttle = panel->accelerationSlider.Get()) {
            throttle->SetValue(ChangeDirect ? kThrottleMoved : kThrottleInitial);
        }
    }
    Pose(Directio, ChangeDirect ? kDirectionMoved : kDirectionInitial);
}

void ManagerTrain::SetBrake(float value) {
    if (railway::DrivingPanel* panel = ManagerController.Get()) {
        if (engine::Slider* brake = panel->brakeSlider.Get()) {
            brake->SetValue(value);
        }
    }
}

void ManagerTrain::RegisterOperations(engine::Operations<ManagerTrain>& ops) {
    ops.Add("StartTrain", &ManagerTrain::StartTrain);
    ops.Add("ChangeDirection", &ManagerTrain::ChangeDirection);
}
