#pragma once
// A development aid: draws a line 100 units along its object's forward direction every frame, seen
// only in development views and of no effect on play.

#include "platform/core/Component.h"

class DrawRay : public engine::Component {
  public:
    void OnTick() override;
};
