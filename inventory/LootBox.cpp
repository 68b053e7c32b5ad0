#include "inventory/LootBox.h"
