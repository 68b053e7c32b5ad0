// Fuzzes the LevelData reader: see RecordFuzzer.h for what each input is checked for.

#include "fuzz/RecordFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::CheckRecord<BkInventory::LevelData>(data, size);
}
