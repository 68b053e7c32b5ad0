// Fuzzes the bar-terminated list: whatever a text splits into writes and splits back the same,
// as lists of titles and as lists of stack sizes, and every number a piece parses to prints and
// parses back to itself.

#include "fuzz/RecordFuzzer.h"
#include "persistence/BarList.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using BkInventory::BarList;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> pieces = BarList::Read(text);
    for (const std::string& piece : pieces) {
        if (piece.empty() || piece.find('|') != std::string::npos) {
            fuzz::Finding("a piece is empty or holds a bar", text);
        }
        const std::int32_t number = BarList::ParseNumber(piece);
        if (BarList::ParseNumber(std::to_string(number)) != number) {
            fuzz::Finding("a parsed number does not parse back from its text", text);
        }
    }
    if (BarList::Read(BarList::Write(pieces)) != pieces) {
        fuzz::Finding("a list of titles does not read back", text);
    }
    const std::vector<std::int32_t> numbers = BarList::ReadNumbers(text);
    if (numbers.size() != pieces.size() || BarList::ReadNumbers(BarList::Write(numbers)) != numbers) {
        fuzz::Finding("a list of stack sizes does not read back", text);
    }
    return 0;
}
