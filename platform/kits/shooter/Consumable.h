#pragma once
// The shooter kit's consumable, stood in: it marks an item's scene object as something the player
// eats, drinks or applies. The inventory uses an item that carries one on a double click instead of
// splitting its stack; what using it restores is wired to the item's use signal.

#include "platform/core/Component.h"

namespace shooter {

class Consumable : public engine::Component {};

}  // namespace shooter
