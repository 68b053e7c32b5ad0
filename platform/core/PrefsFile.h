#pragma once
// The text of the preferences file: one JSON object whose members are the stored values.

#include "platform/core/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PrefsFile {
  public:
    // The stored values, or none with `fault` saying why (for a log line; it quotes nothing from
    // the text) when the text is not one JSON object, holds a number beyond the range of a double,
    // or nests deeper than kJsonMaxDepth. Nothing recursive touches a text that nests too deep.
    static std::optional<Json> Read(std::string_view text, std::string& fault);
    static std::string Write(const Json& values);
};

}  // namespace engine
