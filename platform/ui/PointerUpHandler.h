#pragma once
// Receives the release of a press that this element took, wherever the pointer is then. A component takes it
// by also deriving from this interface.

#include "platform/ui/PointerEvent.h"

namespace engine {

class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

}  // namespace engine
