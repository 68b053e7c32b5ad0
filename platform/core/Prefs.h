#pragma once
// The preferences store: int, float and string values by key, kept in "prefs.json" in the data
// folder. Every change is written through, so nothing is lost when the game is killed. A file that
// cannot be read as preferences leaves the store empty, and is kept aside as
// "prefs.json.malformed" (or .malformed.1, …) before the first write replaces it.

#include <string>
#include <string_view>

namespace engine {

class Prefs {
  public:
    static inline constexpr std::string_view kFileName = "prefs.json";

    static bool HasKey(std::string_view key);
    // A stored number the type cannot hold (beyond 32 bits, beyond the float range) reads as the
    // fallback, with a line.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Drops what is held in memory; the next access reads the file of the current data folder.
    static void Reload();
};

}  // namespace engine
