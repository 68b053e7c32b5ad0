#include "platform/core/PrefsFile.h"

namespace engine {

std::optional<Json> PrefsFile::Read(std::string_view text, std::string& fault) {
    // The library parses without recursion; only what it builds is walked recursively later (on
    // writing), so a value too deep is discarded as soon as it opens instead of being built.
    bool tooDeep = false;
    const auto bound = [&](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kJsonMaxDepth) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    Json values;
    try {
        values = Json::parse(text, bound);
    } catch (const Json::parse_error& e) {
        // Its message quotes the text; the place is enough.
        fault = "not valid JSON at byte " + std::to_string(e.byte);
        return std::nullopt;
    } catch (const Json::out_of_range&) {
        fault = "a number beyond the range of a double";
        return std::nullopt;
    }
    if (tooDeep) {
        fault = "nests arrays and objects deeper than " + std::to_string(kJsonMaxDepth) + " levels";
        return std::nullopt;
    }
    if (!values.is_object()) {
        fault = "does not hold a JSON object";
        return std::nullopt;
    }
    return values;
}

std::string PrefsFile::Write(const Json& values) {
    // A string with broken UTF-8 must not stop the write: such bytes become U+FFFD.
    return values.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
