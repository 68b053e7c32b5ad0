/*
 * Checks the conversion between 32-bit slot numbers and the floats a save holds: whole numbers
 * must survive the round trip, and any other float must still read as a defined slot.
 */
#include "persistence/SlotNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace BkInventory {
namespace {

constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
// No float equals this value; the nearest is 2147483648.0f, one above it, so that case below must
// clamp.
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

TEST(SlotNumber, SavesWholeNumbersExactly) {
    // All lie far below 2^24, up to which a float holds every whole number; -1 also pairs a
    // negative with 0.
    for (const std::int32_t n : {0, 4, 100, 299, 9000, 9003, -1}) {
        const engine::Vec2 saved = SlotNumber::ToSaved(n, n + 1);
        EXPECT_EQ(saved.x, static_cast<float>(n));
        EXPECT_EQ(SlotNumber::FromSaved(saved.x), n);
        EXPECT_EQ(SlotNumber::FromSaved(saved.y), n + 1);
    }
}

TEST(SlotNumber, ReadsByTruncationTowardZero) {
    const struct {
        float saved;
        std::int32_t slot;
    } cases[] = {
        {100.7f, 100},
        {100.2f, 100},
        {-0.5f, 0},
        {-0.0f, 0},
        {-2.9f, -2},
        {9000.99f, 9000},
        // Nothing a 32-bit slot can hold: clamped, never undefined.
        {1e20f, kMax},
        {-1e20f, kMin},
        {2147483648.0f, kMax},
        {std::numeric_limits<float>::infinity(), kMax},
        {-std::numeric_limits<float>::infinity(), kMin},
        {std::nanf(""), kMin},
    };
    for (const auto& c : cases) {
        // Prints the input, since the loop runs on after a failure.
        EXPECT_EQ(SlotNumber::FromSaved(c.saved), c.slot) << c.saved;
    }
}

}  // namespace
}  // namespace BkInventory
