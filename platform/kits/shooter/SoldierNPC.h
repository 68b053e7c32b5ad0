#pragma once
// The shooter kit's soldier character, stood in: for now only the name under which the
// character catalogue knows this soldier.

#include "platform/core/Component.h"

#include <string>

namespace shooter {

class SoldierNPC : public engine::Component {
  public:
    // The soldier's name in the character catalogue; saves name soldiers by it.
    std::string NPCNameInDatabase;
};

}  // namespace shooter
