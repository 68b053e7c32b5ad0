#pragma once
// Receives the press of a pointer button over the element. A component takes it by also deriving from this
// interface.

#include "platform/ui/PointerEvent.h"

namespace engine {

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

}  // namespace engine
