#pragma once
// Slot numbers as the inventory save keeps them: whole numbers stored in the floats of a Vec2.

#include "platform/math/Math.h"

#include <cstdint>

namespace BkInventory {

class SlotNumber {
  public:
    static engine::Vec2 ToSaved(std::int32_t x, std::int32_t y);
    // Truncates toward zero. A value no 32-bit integer can hold (NaN, infinities, beyond the
    // range) clamps to the nearest end of the range, where no cell ever is.
    static std::int32_t FromSaved(float value);
};

}  // namespace BkInventory
