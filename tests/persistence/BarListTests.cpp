/*
 * Checks a text form for lists in which a bar follows each element, and does so in both
 * directions. Write joins strings or 32-bit numbers, Read and ReadNumbers split the text again,
 * and ParseNumber turns one piece into a number. The cases fix what does not survive the trip:
 * empty pieces vanish, a bar inside an element splits it, and a piece that is no whole number
 * reads as 0.
 */
#include "persistence/BarList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace BkInventory {
namespace {

using Strings = std::vector<std::string>;
using Numbers = std::vector<std::int32_t>;

TEST(BarList, WritesEveryElementFollowedByABar) {
    EXPECT_EQ(BarList::Write(Strings{}), "");
    EXPECT_EQ(BarList::Write(Strings{"N1", "N2"}), "N1|N2|");
    EXPECT_EQ(BarList::Write(Strings{"Rifle Ammo"}), "Rifle Ammo|");
    EXPECT_EQ(BarList::Write(Numbers{}), "");
    EXPECT_EQ(BarList::Write(Numbers{30, 1, -5, 0}), "30|1|-5|0|");
    // The lowest 32-bit value has no positive counterpart, so writing it by negating first would
    // overflow.
    EXPECT_EQ(BarList::Write(Numbers{std::numeric_limits<std::int32_t>::min(), 1000000000}),
              "-2147483648|1000000000|");
}

TEST(BarList, ReadsPiecesInOrderAndDropsEmptyOnes) {
    EXPECT_EQ(BarList::Read(""), Strings{});
    EXPECT_EQ(BarList::Read("|"), Strings{});
    EXPECT_EQ(BarList::Read("N1|N2|"), (Strings{"N1", "N2"}));
    EXPECT_EQ(BarList::Read("A||B|"), (Strings{"A", "B"}));
    // A list cut short still gives its last piece.
    EXPECT_EQ(BarList::Read("A|B"), (Strings{"A", "B"}));
    // Spaces belong to the piece; nothing is trimmed.
    EXPECT_EQ(BarList::Read(" a b |"), Strings{" a b "});
}

TEST(BarList, ElementsWithABarOrEmptyCannotBeToldApart) {
    // Both shift every later title against its stack size; that is the format's known limit.
    EXPECT_EQ(BarList::Read(BarList::Write(Strings{"A|B", "C"})), (Strings{"A", "B", "C"}));
    // The text written is "|X||", and its empty pieces are dropped, so three elements come back as
    // one.
    EXPECT_EQ(BarList::Read(BarList::Write(Strings{"", "X", ""})), Strings{"X"});
}

TEST(BarList, NumbersRoundTrip) {
    const Numbers numbers{30, 1, -7, std::numeric_limits<std::int32_t>::max(),
                          std::numeric_limits<std::int32_t>::min()};
    EXPECT_EQ(BarList::ReadNumbers(BarList::Write(numbers)), numbers);
    EXPECT_EQ(BarList::ReadNumbers(""), Numbers{});
    // A bad piece keeps its place as 0 instead of being dropped, so the numbers after it keep
    // their index.
    EXPECT_EQ(BarList::ReadNumbers("30|12x|1|"), (Numbers{30, 0, 1}));
}

// One leading sign and leading zeros are accepted. A space, a fraction, a hex prefix or a stray
// letter makes the whole piece 0, and a value one past either end of the range gives 0 too, not
// the nearest limit.
TEST(BarList, ParseNumberNeverFails) {
    const struct {
        const char* piece;
        std::int32_t value;
    } cases[] = {
        {"30", 30},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"12x", 0},
        {"x12", 0},
        {"", 0},
        {" 5", 0},
        {"5 ", 0},
        {"1.5", 0},
        {"0x10", 0},
        {"+-1", 0},
        {"-", 0},
        {"+", 0},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BarList::ParseNumber(c.piece), c.value) << '"' << c.piece << '"';
    }
}

}  // namespace
}  // namespace BkInventory
