#pragma once
// A container the player can search. Its contents and search behaviour come later; the inventory
// only remembers which one is open.

#include "platform/core/Component.h"

namespace BkInventory {

class LootBox : public engine::Component {};

}  // namespace BkInventory
