// Fuzzes the PlayerStatsData reader: see RecordFuzzer.h for what each input is checked for.

#include "fuzz/RecordFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::CheckRecord<BkInventory::PlayerStatsData>(data, size);
}
