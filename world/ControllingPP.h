#pragma once
// The engine cut-off volume around the train: when the player leaves it, the locomotive's engine is
// switched off, as if the driver had done it. The train's own controls are not told, so their
// running flag and lever stay as they were.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace railway {
class LocomotiveController;
}

class ControllingPP : public engine::Component {
  public:
    engine::Ref<railway::LocomotiveController> ControllerTrain;

    void OnTriggerExit(engine::Collider& other) override;
};
