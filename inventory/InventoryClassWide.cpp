// The inventory folder's class-wide values, defined here next to the one reset that puts them back
// as the program starts them (see engine::ClassWideState). A program that uses any of them links
// this file, and so registers the reset.

#include "inventory/BkFPSInventoryExtended.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/Tooltip.h"
#include "platform/core/ClassWideState.h"

namespace BkInventory {

bool InventoryManager::showInventory = false;
bool Tooltip::showTooltip = false;
engine::Ref<Item> Tooltip::hoveredItem;
std::vector<engine::Ref<InventoryItem>> BkFPSInventoryExtended::ammoItems;

namespace {
void Reset() {
    InventoryManager::showInventory = false;
    Tooltip::showTooltip = false;
    Tooltip::hoveredItem = nullptr;
    BkFPSInventoryExtended::ammoItems.clear();
}
const bool registered = engine::ClassWideState::Register(&Reset);
}  // namespace

}  // namespace BkInventory
