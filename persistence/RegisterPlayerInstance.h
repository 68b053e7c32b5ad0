#pragma once
// On the player rig: keeps the rig the only one. The first rig to become active registers itself;
// a rig that a later scene brings along removes itself, so the one that survives scene loads stays.

#include "platform/core/Component.h"

namespace BkInventory {

class RegisterPlayerInstance : public engine::Component {
  public:
    void OnStart() override;
};

}  // namespace BkInventory
