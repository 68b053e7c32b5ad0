#pragma once
// The items placed in the inventory (main grid, equipment panels, open loot grid), as kept in a
// scene's "_inventoryData" save file. The three arrays run in parallel, one element per placed item.

#include "platform/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BkInventory {

struct InventoryData {
    // Each item's title.
    std::vector<std::string> itemNames;
    std::vector<std::int32_t> stackSize;
    // Slot number of each item's top-left cell, kept as whole-number floats (see SlotNumber).
    std::vector<engine::Vec2> itemGridPos;
    // Index of the equipment panel whose item is the active weapon; -1 when none is.
    std::int32_t activeWeaponIndex = -1;

    InventoryData() = default;
    InventoryData(std::vector<std::string> itemNames, std::vector<std::int32_t> stackSize,
                  std::vector<engine::Vec2> itemGridPos, std::int32_t activeWeaponIndex);
};

}  // namespace BkInventory
