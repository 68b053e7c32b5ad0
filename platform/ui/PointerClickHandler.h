#pragma once
// Receives a click: a release over the element that took the press, with no drag in between. A component
// takes it by also deriving from this interface.

#include "platform/ui/PointerEvent.h"

namespace engine {

class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

}  // namespace engine
