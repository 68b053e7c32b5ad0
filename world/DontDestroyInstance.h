#pragma once
// Keeps its object (and everything under it) alive across scene loads, from the moment it is
// created. It does not look for an earlier copy: every load of a scene that holds one adds another.

#include "platform/core/Component.h"

class DontDestroyInstance : public engine::Component {
  public:
    void OnCreate() override;
};
