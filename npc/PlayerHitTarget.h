#pragma once
// Marks a body-part collider of a soldier and links it to the soldier and to the soldier's loot, so
// that hits on the part reach the soldier and, once it is dead, searching the part opens its loot.
// The soldier sets both links when it becomes active; they stay after its death.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace shooter {
class SoldierNPC;
}
namespace BkInventory {
class LootBox;
}

class PlayerHitTarget : public engine::Component {
  public:
    // The soldier this part belongs to.
    engine::Ref<shooter::SoldierNPC> npc;
    // The soldier's own loot box.
    engine::Ref<BkInventory::LootBox> lootBox;
};
