#include "platform/kits/shooter/Consumable.h"
