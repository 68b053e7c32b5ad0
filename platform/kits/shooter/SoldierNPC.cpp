#include "platform/kits/shooter/SoldierNPC.h"
