#pragma once
// The engine's JSON value: objects keep their members in insertion order.

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}  // namespace engine
