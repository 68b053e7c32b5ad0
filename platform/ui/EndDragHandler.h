#pragma once
// Receives the release that ends a drag this element took. A component takes it by also deriving from this
// interface.

#include "platform/ui/PointerEvent.h"

namespace engine {

class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

}  // namespace engine
