#pragma once
// The check every save record's fuzzer makes: whatever the reader accepts, the writer writes, and
// that text reads back, silently, into a record the writer writes the same way again; a whole read
// takes only what a mending read takes unchanged, silently, and refuses the rest in one line. The
// writer gives each value one text (floats their shortest, so bit for bit; NaN null), so equal
// texts mean equal records, NaN's payload aside.

#include "persistence/SaveJson.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// Fails the run with what went wrong; libFuzzer keeps the input that led here.
[[noreturn]] inline void Finding(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s\n%.*s\n", what, static_cast<int>(std::min<std::size_t>(text.size(), 2000)),
                 text.data());
    std::abort();
}

// Counts the log lines written while it lives, without printing them.
class QuietLog {
  public:
    QuietLog() : previous_(engine::Log::SetSink([this](std::string_view) { ++lines_; })) {}
    ~QuietLog() { engine::Log::SetSink(std::move(previous_)); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    int Lines() const { return lines_; }

  private:
    int lines_ = 0;
    engine::Log::Sink previous_;
};

template <class Record>
int CheckRecord(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    QuietLog log;
    const auto record = BkInventory::SaveJson::Read<Record>(input);
    // A whole read, as a game load does it, takes less than a mending one and never differs from it.
    QuietLog wholeLog;
    const auto whole = BkInventory::SaveJson::Read<Record>(input, {}, BkInventory::SaveJson::Lengths::Refuse);
    if (!whole && wholeLog.Lines() != 1) {
        Finding("a record refused by a whole read was not logged in one line", input);
    }
    if (whole && wholeLog.Lines() != 0) {
        Finding("a record taken by a whole read was logged", input);
    }
    if (whole && (!record || BkInventory::SaveJson::Write(*whole) != BkInventory::SaveJson::Write(*record))) {
        Finding("a whole read took what a mending read did not take alike", input);
    }
    if (!record) {
        if (log.Lines() != 1) {
            Finding("a refused record was not logged in one line", input);
        }
        return 0;
    }
    const std::string written = BkInventory::SaveJson::Write(*record);
    QuietLog again;
    const auto back = BkInventory::SaveJson::Read<Record>(written);
    if (!back) {
        Finding("the writer's text of an accepted record does not read back", written);
    }
    if (again.Lines() != 0) {
        Finding("the writer's text of an accepted record reads back with a complaint", written);
    }
    if (BkInventory::SaveJson::Write(*back) != written) {
        Finding("an accepted record does not read back to the same values", written);
    }
    return 0;
}

}  // namespace fuzz
