#pragma once
// Receives the start of a drag: the pressed pointer moved beyond the drag threshold. A component takes it by
// also deriving from this interface.

#include "platform/ui/PointerEvent.h"

namespace engine {

class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};

}  // namespace engine
