#pragma once
// The railway kit's keyboard driving: while enabled, the locomotive on its object follows the keys
// of its TrainInputSettings instead of the driving panel. The forward and reverse keys move the
// throttle, the speed keys change the top speed, the brake key brakes while held and the emergency
// key switches the emergency brakes on and off; the remaining keys work the lights, the horn, the bell and
// the doors.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/kits/railway/TrainInputSettings.h"

#include <memory>
#include <vector>

namespace railway {

class LocomotiveController;

class TrainPlayerInput : public engine::Component {
  public:
    // The bindings; the kit's defaults when none is set.
    std::shared_ptr<const TrainInputSettings> inputSettings;
    // The locomotive driven; the one on the same object when not set.
    engine::Ref<LocomotiveController> locomotive;
    // How fast a held forward or reverse key moves the throttle, per second.
    float throttleRate = 0.5f;
    // Parallel to the settings' custom event keys.
    std::vector<engine::Signal> customEvents;

    void OnCreate() override;
    void OnTick() override;
};

}  // namespace railway
