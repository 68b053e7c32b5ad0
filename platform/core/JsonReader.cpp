#include "platform/core/JsonReader.h"

#include <locale.h>
#include <stdlib.h>

#include <cstring>

namespace engine {

namespace {
// A text longer than this leaves the parser's buffers (several times its size) to be freed after
// the read instead of kept for the next one.
constexpr std::size_t kKeptCapacity = std::size_t{4} << 20;
}  // namespace

float FloatFromText(std::string_view text) {
    // strtof rounds once, correctly, and gives an infinity past the float range and zero below it;
    // the "C" locale keeps the decimal point a point whatever locale the app runs in.
    static const locale_t kPlainNumbers = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string number(text);
    return strtof_l(number.c_str(), nullptr, kPlainNumbers);
}

JsonReader::JsonReader(int maxDepth) : maxDepth_(maxDepth) {}

std::string_view JsonReader::Reason() const {
    if (error_ == simdjson::TRAILING_CONTENT) {
        return "more follows the object";
    }
    return simdjson::error_message(error_);
}

simdjson::padded_string_view JsonReader::Padded(std::string_view text) {
    const std::size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
    if (needed > bufferSize_) {
        buffer_ = std::make_unique<char[]>(needed);
        bufferSize_ = needed;
    }
    std::memcpy(buffer_.get(), text.data(), text.size());
    std::memset(buffer_.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    return simdjson::padded_string_view(buffer_.get(), text.size(), bufferSize_);
}

void JsonReader::Trim() {
    if (bufferSize_ > kKeptCapacity) {
        buffer_.reset();
        bufferSize_ = 0;
        parser_ = simdjson::ondemand::parser();
    }
}

JsonStatus JsonValue::Skip() {
    using simdjson::ondemand::json_type;
    json_type kind{};
    if (const auto error = value_.type().get(kind)) {
        return Fail(error);
    }
    switch (kind) {
        case json_type::array:
            return ForEachElement([](JsonValue& element) { return element.Skip(); });
        case json_type::object:
            return ForEachMember([](std::string_view, JsonValue& member) { return member.Skip(); });
        case json_type::number: {
            double number = 0.0;
            const auto error = value_.get_double().get(number);
            return error ? Fail(error) : JsonStatus::Ok;
        }
        case json_type::string: {
            std::string_view text;
            const auto error = value_.get_string().get(text);
            return error ? Fail(error) : JsonStatus::Ok;
        }
        case json_type::boolean: {
            bool flag = false;
            const auto error = value_.get_bool().get(flag);
            return error ? Fail(error) : JsonStatus::Ok;
        }
        case json_type::null:
            return Null();
    }
    return Fail(simdjson::TAPE_ERROR);
}

}  // namespace engine
