#pragma once
// The bar-terminated list that loot-box records keep inside strings: every element is followed by
// "|", the last one included, and the empty list is the empty string. Elements are not escaped, so
// an element that holds "|" or is empty cannot be told apart on reading.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BkInventory {

class BarList {
  public:
    static std::string Write(const std::vector<std::string>& elements);
    // Plain decimal, a minus sign for negatives, no grouping.
    static std::string Write(const std::vector<std::int32_t>& numbers);

    // Splits at every "|" and drops the empty pieces, keeping the order.
    static std::vector<std::string> Read(std::string_view text);
    // As Read, with each piece turned into a number by ParseNumber.
    static std::vector<std::int32_t> ReadNumbers(std::string_view text);

    // A decimal 32-bit integer with an optional sign; anything else (12x, a blank, a number out of
    // range) is 0, so a damaged list still reads.
    static std::int32_t ParseNumber(std::string_view piece);
};

}  // namespace BkInventory
