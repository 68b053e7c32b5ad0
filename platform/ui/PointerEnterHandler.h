#pragma once
// Receives the pointer coming over the element or one of its descendants. A component takes it by also
// deriving from this interface.

#include "platform/ui/PointerEvent.h"

namespace engine {

class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};

}  // namespace engine
