/*
 * Links two sliders with a locomotive's input fields, choosing each tick which way the values
 * flow. While the key input is active the sliders are only written, from the train; otherwise the
 * train is written from them, and its physics tick turns those fields into speed.
 */
#include "platform/kits/railway/DrivingPanel.h"

#include "platform/core/Object.h"
#include "platform/kits/railway/LocomotiveController.h"
#include "platform/kits/railway/TrainPlayerInput.h"
#include "platform/ui/Slider.h"

namespace railway {

void DrivingPanel::OnStart() {
    // Looked up once, at the start: a locomotive assigned later brings no key input along.
    if (playerInput == nullptr && locomotive != nullptr) {
        playerInput = locomotive->GetObject().GetComponent<TrainPlayerInput>();
    }
}

void DrivingPanel::OnTick() {
    LocomotiveController* train = locomotive.Get();
    if (train == nullptr) {
        return;
    }
    engine::Slider* brake = brakeSlider.Get();
    engine::Slider* accelerate = accelerationSlider.Get();
    if (const TrainPlayerInput* keys = playerInput.Get(); keys != nullptr && keys->IsActiveAndEnabled()) {
        if (accelerate != nullptr) {
            accelerate->SetValueWithoutNotify(train->acceleration);
        }
        if (brake != nullptr) {
            brake->SetValueWithoutNotify(train->brake);
        }
        return;
    }
    train->automaticBrakes = automaticBrakes;
    if (accelerate != nullptr) {
        train->acceleration = accelerate->Value();
    }
    if (brake != nullptr) {
        if (automaticBrakes) {
            // The locomotive recomputes its brake in each physics tick in this mode, so a value
            // read from the slider would be overwritten.
            brake->SetValueWithoutNotify(train->brake);
        } else {
            train->brake = brake->Value();
        }
    }
}

void DrivingPanel::ToggleEngine() {
    if (LocomotiveController* train = locomotive.Get()) {
        train->ToggleEngines();
    }
}

void DrivingPanel::RegisterOperations(engine::Operations<DrivingPanel>& ops) {
    ops.Add("ToggleEngine", &DrivingPanel::ToggleEngine);
}

}  // namespace railway
