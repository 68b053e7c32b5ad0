#pragma once
// The record every item's scene object carries: what the item is, its footprint in cells, its
// stack, and what happens when a unit is used.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/ui/Sprite.h"

#include <string>

namespace BkInventory {

class Item : public engine::Component {
  public:
    // Kind of item: stacks merge, costs count and weapons find their rounds by it.
    int id = 0;
    // Display name, and the key under which saves and the catalogue know the item.
    std::string title;
    std::string description;
    // Category; equipment panels accept one, and "Ammo" makes up the ammo list.
    std::string type;
    engine::Sprite icon;
    int width = 1;
    int height = 1;
    bool stackable = false;
    // Both stack values start huge on purpose: every item template sets its real ones.
    int maxStackSize = 1000000000;
    int stackSize = 1000000000;
    // Carried with the record for designers; nothing reads it.
    engine::Ref<Item> weaponMagazine;
    // Invoked once for every unit used.
    engine::Signal onUseEvent;
    // Carried with the record for designers; nothing invokes it.
    engine::Signal onPickupEvent;
};

}  // namespace BkInventory
