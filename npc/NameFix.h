#pragma once
// Gives its object the name "GamePrefab", under which the shooter kit's hit effects and the weapons'
// shell and projectile pools look up the object that holds their pooled objects. A copy made from
// a template would otherwise carry the copy's name.

#include "platform/core/Component.h"

class NameFix : public engine::Component {
  public:
    void OnCreate() override;
};
