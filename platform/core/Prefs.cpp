#include "platform/core/Prefs.h"

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <filesystem>
#include <optional>

namespace engine {

namespace {
struct PrefsState {
    std::optional<std::filesystem::path> loadedFrom;
    Json values = Json::object();
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// The store of the current data folder, read from its file the first time it is needed.
Json& Values() {
    PrefsState& state = State();
    if (state.loadedFrom != Files::DataFolder()) {
        state.loadedFrom = Files::DataFolder();
        state.values = Json::object();
        if (auto text = Files::ReadText(Prefs::kFileName)) {
            Json parsed = Json::parse(*text, nullptr, false);
            if (parsed.is_object()) {
                state.values = std::move(parsed);
            } else {
                Log::Write("Preferences file is malformed; starting with empty preferences");
            }
        }
    }
    return state.values;
}

void Persist() { Files::WriteText(Prefs::kFileName, Values().dump()); }

const Json* Find(std::string_view key) {
    const Json& values = Values();
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}
}  // namespace

bool Prefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

int Prefs::GetInt(std::string_view key, int fallback) {
    const Json* value = Find(key);
    return value != nullptr && value->is_number_integer() ? value->get<int>() : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    const Json* value = Find(key);
    return value != nullptr && value->is_number() ? value->get<float>() : fallback;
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
    if (Values().erase(std::string(key)) > 0) {
        Persist();
    }
}

void Prefs::DeleteAll() {
    Values() = Json::object();
    Persist();
}

void Prefs::Reload() { State().loadedFrom.reset(); }

}  // namespace engine
