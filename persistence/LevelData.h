#pragma once
// Loose items lying in a scene, as kept in its "_itemsLevelData" and "_persistenceItems" files. The
// four arrays run in parallel, one element per item; the member order is the file's, not the usual
// order of an item's properties.

#include "platform/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BkInventory {

struct LevelData {
    std::vector<engine::Vec3> itemPos;
    std::vector<engine::Quat> itemRot;
    // Each item's title.
    std::vector<std::string> itemName;
    std::vector<std::int32_t> itemStackSize;

    LevelData() = default;
};

}  // namespace BkInventory
