#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

namespace {
struct LogState {
    Log::Sink sink;
    // Live captures, the innermost last.
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(std::string_view line) { Pass(line, State().captures.size()); }

void Log::Pass(std::string_view line, std::size_t depth) {
    const LogState& state = State();
    if (depth > 0) {
        LogCapture& capture = *state.captures[depth - 1];
        capture.lines_.emplace_back(line);
        if (capture.echo_) {
            Pass(line, depth - 1);
        }
        return;
    }
    if (state.sink) {
        state.sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(State().sink, std::move(sink)); }

LogCapture::LogCapture(bool echo) : echo_(echo) { State().captures.push_back(this); }

LogCapture::~LogCapture() { std::erase(State().captures, this); }

bool LogCapture::Contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::vector<std::string> LogCapture::TakeNew() {
    std::vector<std::string> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    taken_ = lines_.size();
    return fresh;
}

}  // namespace engine
