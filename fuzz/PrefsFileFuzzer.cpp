// Fuzzes the preferences file reader: whatever it accepts writes, and reads back into values that
// write the same way again; whatever it refuses comes with a reason.

#include "fuzz/RecordFuzzer.h"
#include "platform/core/PrefsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string fault;
    const auto values = engine::PrefsFile::Read(text, fault);
    if (!values) {
        if (fault.empty()) {
            fuzz::Finding("a refused file has no reason", text);
        }
        return 0;
    }
    const std::string written = engine::PrefsFile::Write(*values);
    const auto back = engine::PrefsFile::Read(written, fault);
    if (!back) {
        fuzz::Finding("the written preferences do not read back", written);
    }
    if (engine::PrefsFile::Write(*back) != written) {
        fuzz::Finding("the written preferences read back to other values", written);
    }
    return 0;
}
