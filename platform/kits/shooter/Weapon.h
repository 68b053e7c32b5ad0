#pragma once
// The shooter kit's weapon, stood in: a weapon object under the player's weapon holder, shown
// while its scene object is active. The weapon slots match it to an inventory item by name.

#include "platform/core/Component.h"

#include <string>

namespace shooter {

class Weapon : public engine::Component {
  public:
    // Equals the title of the inventory item this weapon is drawn from.
    std::string weaponName;
};

}  // namespace shooter
