/*
 * Checks that quoting a text for the log yields one line: control characters and malformed UTF-8
 * become escapes, well-formed UTF-8 passes through, and long text is cut with its full byte count
 * after it.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Log;

TEST(LogQuote, EscapesWhatCouldBreakALine) {
    // The text with the embedded nul needs its explicit length of 10, since a bare literal would
    // end at the nul.
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"", R"("")"},
        {"Level1_playerData", R"("Level1_playerData")"},
        {"two\nlines\r\tand \"quotes\" \\", R"("two\nlines\r\tand \"quotes\" \\")"},
        {std::string("nul\0bell\a\x7F", 10), R"("nul\x00bell\x07\x7f")"},
        // Well-formed UTF-8 stays readable; stray bytes, overlong forms and surrogates do not pass.
        {"Патроны €", R"("Патроны €")"},
        {"cut \xC3 here \xFF", R"("cut \xc3 here \xff")"},
        {"\xC0\xAF", R"("\xc0\xaf")"},
        {"\xED\xA0\x80", R"("\xed\xa0\x80")"},
        {"\xF0\x9F\x9A\x82", "\"\xF0\x9F\x9A\x82\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Log::Quote(c.text), c.quoted) << c.quoted;
    }
}

TEST(LogQuote, LongTextIsCutWithItsLengthNoted) {
    // The limit counts input bytes, and a text exactly at it is left whole. In "ab€" the sign
    // takes three bytes, so a limit of 4 falls inside it and the cut moves back to 2.
    EXPECT_EQ(Log::Quote("abcdefghij", 4), R"("abcd"... (10 bytes))");
    EXPECT_EQ(Log::Quote("abcd", 4), R"("abcd")");
    // A character is never cut in half.
    EXPECT_EQ(Log::Quote("ab€", 4), R"("ab"... (5 bytes))");
    const std::string huge(100'000'000, 'x');
    EXPECT_LT(Log::Quote(huge).size(), 2 * Log::kQuoteBytes);
}

}  // namespace
