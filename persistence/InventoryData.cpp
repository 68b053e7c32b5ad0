/*
 * Takes the arrays by value and moves them in, so temporaries are not copied; the caller keeps
 * their lengths equal.
 */
#include "persistence/InventoryData.h"

#include <utility>

namespace BkInventory {

InventoryData::InventoryData(std::vector<std::string> itemNames, std::vector<std::int32_t> stackSize,
                             std::vector<engine::Vec2> itemGridPos, std::int32_t activeWeaponIndex)
    : itemNames(std::move(itemNames)),
      stackSize(std::move(stackSize)),
      itemGridPos(std::move(itemGridPos)),
      activeWeaponIndex(activeWeaponIndex) {}

}  // namespace BkInventory
