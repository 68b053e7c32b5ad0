/*
 * Keeps one in-memory JSON object for the whole program and mirrors it to the preferences file.
 * Readers and setters alike reach it through Values(), which loads the file again whenever the
 * data folder differs from the one last loaded. A setter changes the object and then calls
 * Persist, which rewrites the whole file. A file that fails to load sets keepAside, and Persist
 * must move that file away before it may write.
 */
#include "platform/core/Prefs.h"

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/PrefsFile.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

namespace engine {

namespace {
struct PrefsState {
    // Empty before the first access and after Reload. An empty optional equals no path, so the
    // next Values() call loads.
    std::optional<std::filesystem::path> loadedFrom;
    Json values = Json::object();
    // The file could not be read as preferences: it goes aside before the first write, so that
    // the player's settings in it are not lost.
    bool keepAside = false;
};

constexpr std::string_view kKeptAsideSuffix = ".malformed";

PrefsState& State() {
    static PrefsState state;
    return state;
}

// The store of the current data folder, read from its file the first time it is needed.
Json& Values() {
    PrefsState& state = State();
    if (state.loadedFrom != Files::DataFolder()) {
        // Set before the read, so a malformed or unreadable file is tried and logged once, not on
        // every access. A file that does not exist just leaves the store empty.
        state.loadedFrom = Files::DataFolder();
        state.values = Json::object();
        state.keepAside = false;
        std::string fault;
        if (auto text = Files::ReadText(Prefs::kFileName)) {
            if (auto values = PrefsFile::Read(*text, fault)) {
                state.values = std::move(*values);
            } else {
                state.keepAside = true;
            }
        } else if (Files::Exists(Prefs::kFileName)) {
            fault = "it could not be read";  // Files has said why
            state.keepAside = true;
        }
        if (state.keepAside) {
            Log::Write("Preferences file is malformed (" + fault + "); starting with empty preferences");
        }
    }
    return state.values;
}

void Persist() {
    const Json& values = Values();
    PrefsState& state = State();
    // If the bad file has vanished since the load there is nothing to save, and the write goes
    // ahead.
    if (state.keepAside && Files::Exists(Prefs::kFileName)) {
        const auto aside = Files::KeepAside(Prefs::kFileName, kKeptAsideSuffix);
        if (!aside) {
            Log::Write("Preferences are not written, so that the malformed file is not lost");
            // keepAside stays set, so the next change tries again; until then the new value lives
            // only in memory.
            return;
        }
        Log::Write("Malformed preferences file kept as " + Log::Quote(*aside));
    }
    // Cleared before writing, or the next change would move the good file aside as well.
    state.keepAside = false;
    Files::WriteText(Prefs::kFileName, PrefsFile::Write(values));
}

// The pointer leads into the store itself, so it holds only until the next change or reload.
const Json* Find(std::string_view key) {
    const Json& values = Values();
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}
}  // namespace

bool Prefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

int Prefs::GetInt(std::string_view key, int fallback) {
    const Json* value = Find(key);
    // A number stored with a fraction part, even 3.0, is not an integer here and gives the
    // fallback without a log line.
    if (value == nullptr || !value->is_number_integer()) {
        return fallback;
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit value
    // would be -1 and wrongly pass.
    const bool fits = value->is_number_unsigned()
                          ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                          : value->get<std::int64_t>() >= kMin && value->get<std::int64_t>() <= kMax;
    if (!fits) {
        Log::Write("Preference " + Log::Quote(key) + " holds " + value->dump() +
                   ", beyond a 32-bit integer; reading " + std::to_string(fallback) + " instead");
        return fallback;
    }
    return value->get<int>();
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    const Json* value = Find(key);
    // Integers pass too, so a value stored by SetInt can be read as a float.
    if (value == nullptr || !value->is_number()) {
        return fallback;
    }
    const double number = value->get<double>();
    // Checked as a double before narrowing: 1e39 is a fine double but lies beyond FLT_MAX, about
    // 3.4e38.
    if (std::fabs(number) > FLT_MAX) {
        Log::Write("Preference " + Log::Quote(key) + " holds " + value->dump() +
                   ", beyond a 32-bit float; reading " + Json(fallback).dump() + " instead");
        return fallback;
    }
    return static_cast<float>(number);
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    const Json* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) {
    Values()[std::string(key)] = value;
    Persist();
}

void Prefs::SetFloat(std::string_view key, float value) {
    Values()[std::string(key)] = value;
    Persist();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Values()[std::string(key)] = std::string(value);
    Persist();
}

void Prefs::DeleteKey(std::string_view key) {
    // Deleting a key that is not there leaves the file untouched.
    if (Values().erase(std::string(key)) > 0) {
        Persist();
    }
}

void Prefs::DeleteAll() {
    // Going through Values() loads first, so a malformed file is still noticed and kept aside
    // before the empty store replaces it.
    Values() = Json::object();
    Persist();
}

void Prefs::Reload() { State().loadedFrom.reset(); }

}  // namespace engine
