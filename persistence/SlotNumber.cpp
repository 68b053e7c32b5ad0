/*
 * Converts slot numbers to floats and back, bringing floats outside the 32-bit range to its
 * nearest end.
 */
#include "persistence/SlotNumber.h"

#include <cmath>
#include <limits>

namespace BkInventory {

engine::Vec2 SlotNumber::ToSaved(std::int32_t x, std::int32_t y) {
    // Exact up to 2^24 either way; 16777217 would come back as 16777216.
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

std::int32_t SlotNumber::FromSaved(float value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // NaN compares false with both ends, so it would otherwise reach the cast.
    if (std::isnan(value)) {
        return kMin;
    }
    // Compare in double: 2^31 is exact there, and converting an out-of-range float is undefined.
    const double whole = std::trunc(static_cast<double>(value));
    if (whole <= static_cast<double>(kMin)) {
        return kMin;
    }
    if (whole >= static_cast<double>(kMax)) {
        return kMax;
    }
    return static_cast<std::int32_t>(whole);
}

}  // namespace BkInventory
