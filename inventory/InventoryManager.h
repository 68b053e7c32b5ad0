#pragma once
// The inventory window controller. For now it carries only the shared window flag that the
// inventory and the player's controls read.

#include "platform/core/Component.h"

namespace BkInventory {

class InventoryManager : public engine::Component {
  public:
    // The window should be open; shared by the whole game.
    static bool showInventory;
};

}  // namespace BkInventory
