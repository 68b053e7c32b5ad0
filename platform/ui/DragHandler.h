#pragma once
// Receives every pointer move of a drag that this element took. A component takes it by also deriving from
// this interface.

#include "platform/ui/PointerEvent.h"

namespace engine {

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent& event) = 0;
};

}  // namespace engine
