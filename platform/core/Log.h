#pragma once
// The engine's log: a sink of plain lines. By default lines go to standard output; a LogCapture
// collects them instead while it lives (tests and the demo read them back). Captures stack above
// the sink, so replacing the sink (a reset between runs) leaves a live capture collecting.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
  public:
    using Sink = std::function<void(std::string_view line)>;

    static void Write(std::string_view line);
    // Replaces the sink; an empty sink restores standard output. Returns the previous sink.
    static Sink SetSink(Sink sink);

    // Outside text (a file name, a value read from a file) made safe for a log line: in double
    // quotes, with quotes, backslashes, control characters and bytes that are not UTF-8 escaped,
    // so it can never break the line, and cut after `maxBytes` with its full length noted.
    static constexpr std::size_t kQuoteBytes = 80;
    static std::string Quote(std::string_view text, std::size_t maxBytes = kQuoteBytes);

  private:
    friend class LogCapture;
    // Hands the line to the captures from `depth` down (the innermost first), else to the sink.
    static void Pass(std::string_view line, std::size_t depth);
};

// Collects every line written while it lives; restores the previous sink afterwards.
class LogCapture {
  public:
    // `echo` also passes each line on to the capture below, or to the sink.
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view line) const;
    // Lines written since the last call.
    std::vector<std::string> TakeNew();
    void Clear() {
        lines_.clear();
        taken_ = 0;
    }

  private:
    friend class Log;

    std::vector<std::string> lines_;
    std::size_t taken_ = 0;
    bool echo_;
};

}  // namespace engine
