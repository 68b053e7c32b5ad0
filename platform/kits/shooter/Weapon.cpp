#include "platform/kits/shooter/Weapon.h"
