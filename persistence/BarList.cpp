/*
 * Turns lists into bar-terminated text and back. Both writers close each element with a bar. The
 * number reader goes through the text reader, so empty pieces are gone before any number is
 * parsed: "3||12|" gives 3 and 12.
 */
#include "persistence/BarList.h"

#include <charconv>
#include <ranges>

namespace BkInventory {

std::string BarList::Write(const std::vector<std::string>& elements) {
    std::string text;
    for (const std::string& element : elements) {
        text += element;
        text += '|';
    }
    return text;
}

std::string BarList::Write(const std::vector<std::int32_t>& numbers) {
    std::string text;
    for (const std::int32_t number : numbers) {
        text += std::to_string(number);
        text += '|';
    }
    return text;
}

std::vector<std::string> BarList::Read(std::string_view text) {
    std::vector<std::string> pieces;
    for (const auto piece : std::views::split(text, '|')) {
        if (!piece.empty()) {
            pieces.emplace_back(piece.begin(), piece.end());
        }
    }
    return pieces;
}

std::vector<std::int32_t> BarList::ReadNumbers(std::string_view text) {
    std::vector<std::int32_t> numbers;
    for (const std::string& piece : Read(text)) {
        numbers.push_back(ParseNumber(piece));
    }
    return numbers;
}

std::int32_t BarList::ParseNumber(std::string_view piece) {
    // from_chars takes a minus sign but not a plus sign.
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') {
        // Only one sign is dropped: "+7" reads as 7, while "+-7" keeps its plus, fails below and
        // gives 0.
        piece.remove_prefix(1);
    }
    std::int32_t value = 0;
    const char* end = piece.data() + piece.size();
    const auto [last, error] = std::from_chars(piece.data(), end, value, 10);
    // Both tests are needed: "12x" parses as 12 but stops early, and 2147483648 is consumed whole
    // but reports out of range.
    if (error != std::errc() || last != end) {
        return 0;
    }
    return value;
}

}  // namespace BkInventory
