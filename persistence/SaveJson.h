#pragma once
// The JSON form of the save records: one object per record, members in the record's order under
// its member names, no whitespace between tokens. Floats are written as the shortest text that reads
// back to the same 32-bit value; whole floats keep a ".0" so that -0.0 keeps its sign.
//
// JSON has no infinity and no NaN. An infinity is written as 3.4028236e+38 (or its negative): the
// largest float as written here, 3.4028235e+38, with its last digit raised, which is past the
// point where rounding to 32 bits gives infinity. A reader that rounds to float reads it back as
// infinity, one that reads doubles gets a number above every float, and it is still JSON. NaN, the
// one value with no number of its own, is written as null and reads back as a quiet NaN (its sign
// and payload are lost). Every other float reads back bit for bit.

#include "persistence/CharactersData.h"
#include "persistence/InventoryData.h"
#include "persistence/LevelData.h"
#include "persistence/LootBoxData.h"
#include "persistence/PlayerStatsData.h"

#include <optional>
#include <string>
#include <string_view>

namespace BkInventory {

class SaveJson {
  public:
    static constexpr std::string_view kInfinity = "3.4028236e+38";
    static constexpr std::string_view kMinusInfinity = "-3.4028236e+38";

    // How much of a damaged record a read takes.
    enum class Lengths {
        // Members the text lacks keep the record's defaults, and parallel arrays of unequal length
        // are cut to the shortest, so that every index is valid in all of them.
        Cut,
        // The record only as the game writes it: a member the text lacks, or parallel lists of
        // unequal length, refuse it. For LootBoxData the number of box names is weighed against the
        // per-box lists, and each box's titles against its stack sizes, too.
        Refuse,
    };

    static std::string Write(const PlayerStatsData& record);
    // npcCurrentTarget is written as one zero vector per soldier, whatever the record holds.
    static std::string Write(const CharactersData& record);
    static std::string Write(const InventoryData& record);
    static std::string Write(const LevelData& record);
    static std::string Write(const LootBoxData& record);

    // Parses one record of type T (one of the five above), matching members by name, in one pass
    // over the text. Empty text, text that is not one JSON object, arrays and objects nested
    // deeper than engine::kJsonMaxDepth, or a member of the wrong type gives none. Members it has
    // beyond the record's are checked and skipped; absent members and parallel arrays of unequal
    // length are mended or refused as `lengths` says. Each of these is logged in one line that
    // starts with `source` (the record's type name when empty).
    template <class T>
    static std::optional<T> Read(std::string_view text, std::string_view source = {},
                                 Lengths lengths = Lengths::Cut);
};

}  // namespace BkInventory
