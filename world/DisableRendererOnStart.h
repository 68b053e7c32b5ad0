#pragma once
// Hides its object's mesh when it first becomes active; the object stays in the scene with its
// colliders (an invisible wall, a trigger volume modelled in the editor).

#include "platform/core/Component.h"

class DisableRendererOnStart : public engine::Component {
  public:
    void OnStart() override;
};
