#pragma once
// Receives the pointer leaving the element and all its descendants. A component takes it by also deriving
// from this interface.

#include "platform/ui/PointerEvent.h"

namespace engine {

class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

}  // namespace engine
