#pragma once
// Reads JSON that comes from outside (save files) with simdjson's on-demand parser: one pass over
// the text, straight into the caller's records, with no document built in between. Nothing here
// recurses deeper than the nesting the reader allows, so a hostile file cannot overrun the stack,
// and the cost of a read is linear in the length of the text.
//
// Values are read in document order, each once: a JsonValue handed to a callback is read, or
// skipped with Skip, before the callback returns.

#include <simdjson.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The outcome of reading one value.
enum class JsonStatus {
    Ok,
    // Valid JSON, but of another kind than asked for, or a number the target type cannot hold.
    WrongKind,
    // The text is not valid JSON here; JsonReader::Reason says why.
    Invalid,
    // Arrays and objects nest deeper than the reader allows.
    TooDeep,
};

class JsonReader;

class JsonValue {
  public:
    // A whole number, also when written with a fraction of zero (30.0); WrongKind beyond 32 bits.
    JsonStatus Read(std::int32_t& out);
    // The float nearest to the number as written, bit for bit; a number beyond the float range
    // reads as an infinity of its sign.
    JsonStatus Read(float& out);
    JsonStatus Read(bool& out);
    JsonStatus Read(std::string& out);
    // Ok when the value is null (and reads it); WrongKind, leaving it unread, when it is not.
    JsonStatus Null();

    // fn(JsonValue& element) -> JsonStatus for each element, until one does not return Ok;
    // WrongKind, calling nothing, when the value is not an array.
    template <class Fn>
    JsonStatus ForEachElement(Fn&& fn);
    // fn(std::string_view key, JsonValue& value) -> JsonStatus for each member, in text order,
    // until one does not return Ok; WrongKind, calling nothing, when the value is not an object.
    // The key is unescaped and lives until the read ends.
    template <class Fn>
    JsonStatus ForEachMember(Fn&& fn);
    // Reads past the value, checking that it is valid JSON nested no deeper than allowed.
    JsonStatus Skip();

  private:
    friend class JsonReader;
    JsonValue(simdjson::ondemand::value value, JsonReader& reader, int depth)
        : value_(value), reader_(&reader), depth_(depth) {}

    JsonStatus Is(simdjson::ondemand::json_type kind);
    JsonStatus Opening(simdjson::ondemand::json_type kind);
    JsonStatus Fail(simdjson::error_code error);

    simdjson::ondemand::value value_;
    JsonReader* reader_;
    // Arrays and objects around this value.
    int depth_;
};

class JsonReader {
  public:
    // `maxDepth` is how deep arrays and objects may nest, the outermost one counted as 1.
    explicit JsonReader(int maxDepth);

    // Reads `text` as one JSON object, calling fn(std::string_view key, JsonValue& value) for each
    // member as ForEachMember does. WrongKind when the text holds a JSON value of another kind.
    template <class Fn>
    JsonStatus ForEachMember(std::string_view text, Fn&& fn);

    // Why the last read was Invalid, in the parser's words; it never quotes the text.
    std::string_view Reason() const;
    int MaxDepth() const { return maxDepth_; }

  private:
    friend class JsonValue;
    JsonStatus Fail(simdjson::error_code error);
    // The text copied with the zeroed tail the parser may read past its end.
    simdjson::padded_string_view Padded(std::string_view text);
    template <class Fn>
    JsonStatus Members(simdjson::ondemand::object object, int depth, Fn& fn);
    static simdjson::error_code Key(simdjson::ondemand::field& field, std::string_view& key);
    // Lets go of the buffers a large text made the parser grow.
    void Trim();

    int maxDepth_;
    simdjson::ondemand::parser parser_;
    std::unique_ptr<char[]> buffer_;
    std::size_t bufferSize_ = 0;
    simdjson::error_code error_ = simdjson::SUCCESS;
};

// The float nearest to a JSON number, given the parser's double for it and the number's text.
// Rounding through the double rounds twice, which differs from rounding the text straight to a
// float only when the double falls exactly halfway between two floats; the text is read again in
// that case, outside the range of normal floats, and when the text is longer than the parser
// reads exactly (it can be wrong beyond 19 digits).
float NearestFloat(double nearest, std::string_view text);
// The float nearest to the number the text writes, read from the text alone: the slow path.
float FloatFromText(std::string_view text);

// ---- Inline parts: they run once per value ----

inline float NearestFloat(double nearest, std::string_view text) {
    constexpr std::size_t kExactDigits = 19;
    // The 29 low bits of a double's fraction are the ones a float lacks; halfway between two
    // floats they read 1 followed by zeros.
    constexpr std::uint64_t kBeyondFloat = (std::uint64_t{1} << 29) - 1;
    constexpr std::uint64_t kHalfway = std::uint64_t{1} << 28;
    const double magnitude = std::fabs(nearest);
    const bool normal = magnitude >= FLT_MIN && magnitude <= FLT_MAX;
    const bool halfway = (std::bit_cast<std::uint64_t>(nearest) & kBeyondFloat) == kHalfway;
    if (text.size() <= kExactDigits && ((normal && !halfway) || nearest == 0.0)) {
        return static_cast<float>(nearest);
    }
    return FloatFromText(text);
}

inline JsonStatus JsonReader::Fail(simdjson::error_code error) {
    error_ = error;
    return JsonStatus::Invalid;
}

inline JsonStatus JsonValue::Fail(simdjson::error_code error) { return reader_->Fail(error); }

inline JsonStatus JsonValue::Is(simdjson::ondemand::json_type kind) {
    simdjson::ondemand::json_type actual{};
    if (const auto error = value_.type().get(actual)) {
        return Fail(error);
    }
    return actual == kind ? JsonStatus::Ok : JsonStatus::WrongKind;
}

inline JsonStatus JsonValue::Opening(simdjson::ondemand::json_type kind) {
    const JsonStatus status = Is(kind);
    if (status == JsonStatus::Ok && depth_ >= reader_->maxDepth_) {
        return JsonStatus::TooDeep;
    }
    return status;
}

inline JsonStatus JsonValue::Read(float& out) {
    const std::string_view text = value_.raw_json_token();
    double nearest = 0.0;
    if (const auto error = value_.get_double().get(nearest)) {
        return error == simdjson::INCORRECT_TYPE ? JsonStatus::WrongKind : Fail(error);
    }
    out = NearestFloat(nearest, text);
    return JsonStatus::Ok;
}

inline JsonStatus JsonValue::Read(std::int32_t& out) {
    if (const JsonStatus status = Is(simdjson::ondemand::json_type::number); status != JsonStatus::Ok) {
        return status;
    }
    std::int64_t whole = 0;
    auto error = value_.get_int64().get(whole);
    if (error == simdjson::INCORRECT_TYPE || error == simdjson::NUMBER_OUT_OF_RANGE) {
        // A fraction or an exponent (30.0, 3e1), or a whole number beyond 64 bits.
        double number = 0.0;
        if ((error = value_.get_double().get(number))) {
            return Fail(error);
        }
        if (std::trunc(number) != number || number < INT32_MIN || number > INT32_MAX) {
            return JsonStatus::WrongKind;
        }
        out = static_cast<std::int32_t>(number);
        return JsonStatus::Ok;
    }
    if (error) {
        return Fail(error);
    }
    if (whole < INT32_MIN || whole > INT32_MAX) {
        return JsonStatus::WrongKind;
    }
    out = static_cast<std::int32_t>(whole);
    return JsonStatus::Ok;
}

inline JsonStatus JsonValue::Read(bool& out) {
    if (const JsonStatus status = Is(simdjson::ondemand::json_type::boolean); status != JsonStatus::Ok) {
        return status;
    }
    if (const auto error = value_.get_bool().get(out)) {
        return Fail(error);
    }
    return JsonStatus::Ok;
}

inline JsonStatus JsonValue::Read(std::string& out) {
    if (const JsonStatus status = Is(simdjson::ondemand::json_type::string); status != JsonStatus::Ok) {
        return status;
    }
    std::string_view text;
    if (const auto error = value_.get_string().get(text)) {
        return Fail(error);
    }
    out.assign(text);
    return JsonStatus::Ok;
}

inline JsonStatus JsonValue::Null() {
    if (const JsonStatus status = Is(simdjson::ondemand::json_type::null); status != JsonStatus::Ok) {
        return status;
    }
    bool null = false;
    if (const auto error = value_.is_null().get(null)) {
        return Fail(error);
    }
    // "n" followed by anything but "ull".
    return null ? JsonStatus::Ok : Fail(simdjson::N_ATOM_ERROR);
}

template <class Fn>
JsonStatus JsonValue::ForEachElement(Fn&& fn) {
    if (const JsonStatus status = Opening(simdjson::ondemand::json_type::array); status != JsonStatus::Ok) {
        return status;
    }
    simdjson::ondemand::array array;
    if (const auto error = value_.get_array().get(array)) {
        return Fail(error);
    }
    for (auto element : array) {
        if (const auto error = element.error()) {
            return Fail(error);
        }
        JsonValue child(element.value_unsafe(), *reader_, depth_ + 1);
        if (const JsonStatus status = fn(child); status != JsonStatus::Ok) {
            return status;
        }
    }
    return JsonStatus::Ok;
}

template <class Fn>
JsonStatus JsonValue::ForEachMember(Fn&& fn) {
    if (const JsonStatus status = Opening(simdjson::ondemand::json_type::object); status != JsonStatus::Ok) {
        return status;
    }
    simdjson::ondemand::object object;
    if (const auto error = value_.get_object().get(object)) {
        return Fail(error);
    }
    return reader_->Members(object, depth_ + 1, fn);
}

inline simdjson::error_code JsonReader::Key(simdjson::ondemand::field& field, std::string_view& key) {
    // A key without escapes is its own text, up to the closing quote, which the parser has
    // already found; only one with escapes needs unescaping.
    const char* const start = field.key().raw();
    const char* end = start;
    while (*end != '"' && *end != '\\') {
        ++end;
    }
    if (*end == '"') {
        key = std::string_view(start, static_cast<std::size_t>(end - start));
        return simdjson::SUCCESS;
    }
    return field.unescaped_key().get(key);
}

template <class Fn>
JsonStatus JsonReader::Members(simdjson::ondemand::object object, int depth, Fn& fn) {
    for (auto member : object) {
        if (const auto error = member.error()) {
            return Fail(error);
        }
        // Used in place: a copy costs more here than all the rest of a member's key.
        simdjson::ondemand::field& field = member.value_unsafe();
        std::string_view key;
        if (const auto error = Key(field, key)) {
            return Fail(error);
        }
        JsonValue value(field.value(), *this, depth);
        if (const JsonStatus status = fn(key, value); status != JsonStatus::Ok) {
            return status;
        }
    }
    return JsonStatus::Ok;
}

template <class Fn>
JsonStatus JsonReader::ForEachMember(std::string_view text, Fn&& fn) {
    error_ = simdjson::SUCCESS;
    JsonStatus status = JsonStatus::Ok;
    {
        simdjson::ondemand::document document;
        simdjson::ondemand::json_type kind{};
        simdjson::ondemand::object object;
        if (const auto error = parser_.iterate(Padded(text)).get(document)) {
            status = Fail(error);
        } else if (const auto error = document.type().get(kind)) {
            status = Fail(error);
        } else if (kind != simdjson::ondemand::json_type::object) {
            status = JsonStatus::WrongKind;
        } else if (const auto error = document.get_object().get(object)) {
            status = Fail(error);
        } else if (status = Members(object, 1, fn); status == JsonStatus::Ok) {
            // Anything after the object's closing brace.
            const char* rest = nullptr;
            if (document.current_location().get(rest) == simdjson::SUCCESS) {
                status = Fail(simdjson::TRAILING_CONTENT);
            }
        }
    }
    Trim();
    return status;
}

}  // namespace engine
