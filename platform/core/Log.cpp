/*
 * Carries each log line down a stack of live captures to the sink or standard output, and escapes
 * outside text so that it fits in such a line. Write enters at the innermost capture and Pass goes
 * down one level for each capture that echoes, so the sink gets a line only when no live capture
 * holds it back. The sink and the stack share one process-wide state.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace engine {

namespace {
struct LogState {
    Log::Sink sink;
    // Live captures, the innermost last.
    std::vector<LogCapture*> captures;
};

// Built on first use, so a line written while other globals are still being constructed finds it
// ready.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(std::string_view line) { Pass(line, State().captures.size()); }

// `depth` is the number of captures still below the line. With an echoing capture inside a silent
// one, Write starts at 2: the inner one stores the line and passes 1, the outer one stores it and
// stops, and the sink sees nothing.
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
    // Written by length, since a string_view need not end in a zero byte.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

namespace {
// Length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one.
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const auto follows = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    // Reads the first byte unchecked, so `text` must not be empty.
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    // C0 and C1 could only start an overlong form, so leaving them out here spares two-byte
    // sequences a `lowest` bound.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 82 AC
    // gives 2, then 0x82, then 0x20AC.
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!follows(i)) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    const bool valid = code >= lowest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return valid ? length : 0;
}
}  // namespace

// `maxBytes` counts bytes of `text`, not of the result, which escapes can make up to four times as
// long.
std::string Log::Quote(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    std::size_t i = 0;
    while (i < text.size() && i < maxBytes) {
        const char c = text[i];
        const auto byte = static_cast<std::uint8_t>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (byte >= 0x20 && byte < 0x7F) {
            quoted += c;
        } else if (const std::size_t length = byte >= 0x80 ? Utf8Length(text.substr(i)) : 0; length > 0) {
            // Utf8Length saw the whole rest of the text, so a character across the limit is
            // recognised here and dropped whole: three bytes at 79 with a limit of 80 stop the
            // loop with i at 79.
            if (i + length > maxBytes) {
                break;  // a character is not cut in half
            }
            quoted.append(text, i, length);
            i += length;
            continue;
        } else {
            // One byte at a time, so reading picks up again right after a stray byte: 0xFF becomes
            // \xff.
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        }
        ++i;
    }
    quoted += '"';
    if (i < text.size()) {
        quoted += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return quoted;
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(State().sink, std::move(sink)); }

LogCapture::LogCapture(bool echo) : echo_(echo) { State().captures.push_back(this); }

// Erased by address rather than popped, so captures may end in any order.
LogCapture::~LogCapture() { std::erase(State().captures, this); }

bool LogCapture::Contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

// `taken_` is an index into `lines_`: with 5 lines and 3 taken, the last two are copied out, and
// Lines still holds all five.
std::vector<std::string> LogCapture::TakeNew() {
    std::vector<std::string> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    taken_ = lines_.size();
    return fresh;
}

}  // namespace engine
