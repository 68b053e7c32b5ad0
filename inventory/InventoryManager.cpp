#include "inventory/InventoryManager.h"

namespace BkInventory {

bool InventoryManager::showInventory = false;

}  // namespace BkInventory
