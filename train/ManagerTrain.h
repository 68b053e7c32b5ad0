#pragma once
// The train's manager, in its least form so far: the two flags the use ray raises while the player
// looks at one of the cab's controls, which the manager reads to offer the use button for them.

#include "platform/core/Component.h"

class ManagerTrain : public engine::Component {
  public:
    // The engine control is in view (and within reach).
    bool TriggerEngine = false;
    // The direction control is in view.
    bool TriggerDirection = false;
};
