#pragma once
// The engine's JSON values. Objects keep their members in insertion order.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

// Same, with 32-bit floats as the number type: a float is written as the shortest decimal text
// that reads back to the same 32-bit value (0.1f is written 0.1) and is read back bit for bit.
using FloatJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

// How deep arrays and objects may nest in JSON read from outside, the outermost counted as 1. The
// deepest record the game writes nests three (a record, an array, a vector); a file nested far
// beyond that is refused before anything walks it, so it cannot overrun a small thread stack.
inline constexpr int kJsonMaxDepth = 16;

}  // namespace engine
