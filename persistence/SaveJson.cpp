#include "persistence/SaveJson.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace BkInventory {

namespace {

using engine::FloatJson;

// ---- Writing ----

FloatJson ToJson(std::int32_t value) { return FloatJson(value); }
FloatJson ToJson(float value) { return FloatJson(value); }
FloatJson ToJson(bool value) { return FloatJson(value); }
FloatJson ToJson(const std::string& value) { return FloatJson(value); }
// Built member by member: an initializer list would build and copy a temporary array per member,
// which is most of the cost of a large record.
FloatJson Components(std::initializer_list<std::pair<const char*, float>> components) {
    FloatJson object(FloatJson::value_t::object);
    auto& members = object.get_ref<FloatJson::object_t&>();
    members.reserve(components.size());
    for (const auto& [name, value] : components) {
        members.emplace_back(name, value);
    }
    return object;
}

FloatJson ToJson(engine::Vec2 v) { return Components({{"x", v.x}, {"y", v.y}}); }
FloatJson ToJson(engine::Vec3 v) { return Components({{"x", v.x}, {"y", v.y}, {"z", v.z}}); }
FloatJson ToJson(engine::Quat q) { return Components({{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}); }

template <class T>
FloatJson ToJson(const std::vector<T>& values) {
    FloatJson array = FloatJson::array();
    array.get_ref<FloatJson::array_t&>().reserve(values.size());
    for (const auto& value : values) {
        // vector<bool> hands out proxies, so name the element type.
        array.push_back(ToJson(static_cast<const T&>(value)));
    }
    return array;
}

std::string Dump(const FloatJson& object) {
    // A title with broken UTF-8 must not stop the save: such bytes become U+FFFD.
    return object.dump(-1, ' ', false, FloatJson::error_handler_t::replace);
}

// ---- Reading ----

bool Get(const FloatJson& value, std::int32_t& out, std::string& fault) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(kMax)) {
            out = static_cast<std::int32_t>(number);
            return true;
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= kMin && number <= kMax) {
            out = static_cast<std::int32_t>(number);
            return true;
        }
    } else if (value.is_number_float()) {
        // Accepts 30.0 for 30, as a hand-edited file might have it.
        const double number = value.get<float>();
        if (std::trunc(number) == number && number >= kMin && number <= kMax) {
            out = static_cast<std::int32_t>(number);
            return true;
        }
    }
    fault = " is not a 32-bit integer";
    return false;
}

bool Get(const FloatJson& value, float& out, std::string& fault) {
    if (value.is_number()) {
        out = value.get<float>();
        return true;
    }
    // JSON has no NaN or infinity; the writer puts null in their place.
    if (value.is_null()) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    fault = " is not a number";
    return false;
}

bool Get(const FloatJson& value, bool& out, std::string& fault) {
    if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
    }
    fault = " is not true or false";
    return false;
}

bool Get(const FloatJson& value, std::string& out, std::string& fault) {
    if (value.is_string()) {
        out = value.get_ref<const std::string&>();
        return true;
    }
    if (value.is_null()) {  // an absent string
        out.clear();
        return true;
    }
    fault = " is not a string";
    return false;
}

bool GetComponents(const FloatJson& value, std::initializer_list<std::pair<const char*, float*>> components,
                   std::string& fault) {
    if (!value.is_object()) {
        fault = " is not an object";
        return false;
    }
    for (const auto& [name, out] : components) {
        const auto found = value.find(name);
        if (found == value.end()) {
            fault = std::string(".") + name + " is missing";
            return false;
        }
        if (!Get(*found, *out, fault)) {
            fault = std::string(".") + name + fault;
            return false;
        }
    }
    return true;
}

bool Get(const FloatJson& value, engine::Vec2& out, std::string& fault) {
    return GetComponents(value, {{"x", &out.x}, {"y", &out.y}}, fault);
}

bool Get(const FloatJson& value, engine::Vec3& out, std::string& fault) {
    return GetComponents(value, {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}}, fault);
}

bool Get(const FloatJson& value, engine::Quat& out, std::string& fault) {
    return GetComponents(value, {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}, {"w", &out.w}}, fault);
}

template <class T>
bool Get(const FloatJson& value, std::vector<T>& out, std::string& fault) {
    out.clear();
    if (value.is_null()) {  // an absent array
        return true;
    }
    if (!value.is_array()) {
        fault = " is not an array";
        return false;
    }
    out.reserve(value.size());
    std::size_t index = 0;
    for (const FloatJson& element : value) {
        T item{};
        if (!Get(element, item, fault)) {
            fault = "[" + std::to_string(index) + "]" + fault;
            return false;
        }
        out.push_back(std::move(item));
        ++index;
    }
    return true;
}

// "a, b, c" for log lines.
template <class Pieces>
std::string Join(const Pieces& pieces) {
    std::string line;
    const char* separator = "";
    for (const auto& piece : pieces) {
        line += separator;
        line += piece;
        separator = ", ";
    }
    return line;
}

// Reads the members of one record object by name. The first wrong member is logged and fails the
// record; absent members are collected and logged once.
class MemberReader {
  public:
    MemberReader(const FloatJson& object, const std::string& source) : object_(object), source_(source) {}

    template <class T>
    void Member(const char* name, T& out) {
        if (failed_) {
            return;
        }
        const auto found = object_.find(name);
        if (found == object_.end()) {
            absent_.push_back(name);
            return;
        }
        std::string fault;
        if (!Get(*found, out, fault)) {
            engine::Log::Write(source_ + ": member " + name + fault);
            failed_ = true;
        }
    }

    bool Failed() const { return failed_; }
    const std::string& Source() const { return source_; }

    void ReportAbsent() const {
        if (absent_.empty()) {
            return;
        }
        engine::Log::Write(source_ + " lacks " + Join(absent_) +
                           (absent_.size() == 1 ? "; it keeps its default" : "; they keep their defaults"));
    }

  private:
    const FloatJson& object_;
    const std::string& source_;
    std::vector<const char*> absent_;
    bool failed_ = false;
};

// Cuts parallel arrays to the shortest one, so that no index runs past the end of any of them.
template <class... Arrays>
void Equalize(const MemberReader& reader, std::initializer_list<const char*> names, Arrays&... arrays) {
    const std::size_t sizes[] = {arrays.size()...};
    const std::size_t shortest = *std::min_element(std::begin(sizes), std::end(sizes));
    if (std::all_of(std::begin(sizes), std::end(sizes), [&](std::size_t s) { return s == shortest; })) {
        return;
    }
    std::vector<std::string> counts;
    for (const std::size_t size : sizes) {
        counts.push_back(std::to_string(size));
    }
    engine::Log::Write(reader.Source() + ": " + Join(names) + " differ in length (" + Join(counts) +
                       "); keeping the first " + std::to_string(shortest));
    (arrays.resize(shortest), ...);
}

// ---- The members of each record ----

// A record's members in file order under their file names: the one list that both the writer and
// the reader walk. D is the record type, const when writing.
template <class D, class Record>
concept RecordOf = std::same_as<std::remove_const_t<D>, Record>;

template <RecordOf<PlayerStatsData> D, class Visit>
void Members(D& d, Visit&& visit) {
    visit("health", d.health);
    visit("useConsumeSystem", d.useConsumeSystem);
    visit("hydratation", d.hydratation);
    visit("hydratationSubstractionRate", d.hydratationSubstractionRate);
    visit("thirstDamage", d.thirstDamage);
    visit("hydratationTimer", d.hydratationTimer);
    visit("satiety", d.satiety);
    visit("satietySubstractionRate", d.satietySubstractionRate);
    visit("hungerDamage", d.hungerDamage);
    visit("satietyTimer", d.satietyTimer);
    visit("playerPosition", d.playerPosition);
    visit("playerRotation", d.playerRotation);
    visit("camRotation", d.camRotation);
    visit("targetDirection", d.targetDirection);
    visit("mouseAbsolute", d.mouseAbsolute);
    visit("smoothMouse", d.smoothMouse);
}

template <RecordOf<CharactersData> D, class Visit>
void Members(D& d, Visit&& visit) {
    visit("npcName", d.npcName);
    visit("npcPos", d.npcPos);
    visit("npcRot", d.npcRot);
    visit("npcCurrentTarget", d.npcCurrentTarget);
    visit("npcLookAtTarget", d.npcLookAtTarget);
    visit("zombiePos", d.zombiePos);
    visit("zombieRot", d.zombieRot);
    visit("zombieIsWorried", d.zombieIsWorried);
}

template <RecordOf<InventoryData> D, class Visit>
void Members(D& d, Visit&& visit) {
    visit("itemNames", d.itemNames);
    visit("stackSize", d.stackSize);
    visit("itemGridPos", d.itemGridPos);
    visit("activeWeaponIndex", d.activeWeaponIndex);
}

template <RecordOf<LevelData> D, class Visit>
void Members(D& d, Visit&& visit) {
    visit("itemPos", d.itemPos);
    visit("itemRot", d.itemRot);
    visit("itemName", d.itemName);
    visit("itemStackSize", d.itemStackSize);
}

template <RecordOf<LootBoxData> D, class Visit>
void Members(D& d, Visit&& visit) {
    visit("lootBoxSceneNames", d.lootBoxSceneNames);
    visit("itemNames", d.itemNames);
    visit("stackSize", d.stackSize);
}

// What a record read must hold beyond its members' types.
void Settle(const MemberReader&, PlayerStatsData&) {}

void Settle(const MemberReader& r, CharactersData& d) {
    Equalize(r, {"npcName", "npcPos", "npcRot", "npcLookAtTarget"}, d.npcName, d.npcPos, d.npcRot,
             d.npcLookAtTarget);
    // Reserved: its stored content means nothing, only that it has one entry per soldier.
    d.npcCurrentTarget.assign(d.npcName.size(), engine::Vec3(0.0f, 0.0f, 0.0f));
    Equalize(r, {"zombiePos", "zombieRot", "zombieIsWorried"}, d.zombiePos, d.zombieRot, d.zombieIsWorried);
}

void Settle(const MemberReader& r, InventoryData& d) {
    Equalize(r, {"itemNames", "stackSize", "itemGridPos"}, d.itemNames, d.stackSize, d.itemGridPos);
}

void Settle(const MemberReader& r, LevelData& d) {
    Equalize(r, {"itemPos", "itemRot", "itemName", "itemStackSize"}, d.itemPos, d.itemRot, d.itemName,
             d.itemStackSize);
}

void Settle(const MemberReader& r, LootBoxData& d) {
    // The box names are one string whose count only the loaders can weigh against these.
    Equalize(r, {"itemNames", "stackSize"}, d.itemNames, d.stackSize);
}

// Built member by member, as Components is.
template <class D>
FloatJson ToObject(const D& d) {
    FloatJson object(FloatJson::value_t::object);
    auto& members = object.get_ref<FloatJson::object_t&>();
    Members(d, [&](const char* name, const auto& value) { members.emplace_back(name, ToJson(value)); });
    return object;
}

template <class T>
constexpr std::string_view kTypeName = "";
template <>
constexpr std::string_view kTypeName<PlayerStatsData> = "PlayerStatsData";
template <>
constexpr std::string_view kTypeName<CharactersData> = "CharactersData";
template <>
constexpr std::string_view kTypeName<InventoryData> = "InventoryData";
template <>
constexpr std::string_view kTypeName<LevelData> = "LevelData";
template <>
constexpr std::string_view kTypeName<LootBoxData> = "LootBoxData";

std::optional<FloatJson> ParseObject(std::string_view text, const std::string& source) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        engine::Log::Write(source + " is empty");
        return std::nullopt;
    }
    FloatJson json;
    try {
        json = FloatJson::parse(text);
    } catch (const FloatJson::exception& e) {
        // Drop the library's "[json.exception...] " tag and keep the log to one line.
        std::string reason = e.what();
        if (const auto tag = reason.find("] "); reason.starts_with("[") && tag != std::string::npos) {
            reason.erase(0, tag + 2);
        }
        std::replace_if(
            reason.begin(), reason.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        engine::Log::Write(source + " is not valid JSON: " + reason);
        return std::nullopt;
    }
    if (!json.is_object()) {
        engine::Log::Write(source + " does not hold a JSON object");
        return std::nullopt;
    }
    return json;
}

}  // namespace

std::string SaveJson::Write(const PlayerStatsData& d) { return Dump(ToObject(d)); }

std::string SaveJson::Write(const CharactersData& d) {
    FloatJson object = ToObject(d);
    // Reserved: one zero vector per soldier goes out, whatever the record holds.
    object["npcCurrentTarget"] =
        ToJson(std::vector<engine::Vec3>(d.npcName.size(), engine::Vec3(0.0f, 0.0f, 0.0f)));
    return Dump(object);
}

std::string SaveJson::Write(const InventoryData& d) { return Dump(ToObject(d)); }

std::string SaveJson::Write(const LevelData& d) { return Dump(ToObject(d)); }

std::string SaveJson::Write(const LootBoxData& d) { return Dump(ToObject(d)); }

template <class T>
std::optional<T> SaveJson::Read(std::string_view text, std::string_view source) {
    const std::string label(source.empty() ? kTypeName<T> : source);
    const auto json = ParseObject(text, label);
    if (!json) {
        return std::nullopt;
    }
    MemberReader reader(*json, label);
    T record;
    Members(record, [&](const char* name, auto& value) { reader.Member(name, value); });
    if (reader.Failed()) {
        return std::nullopt;
    }
    reader.ReportAbsent();
    Settle(reader, record);
    return record;
}

template std::optional<PlayerStatsData> SaveJson::Read<PlayerStatsData>(std::string_view, std::string_view);
template std::optional<CharactersData> SaveJson::Read<CharactersData>(std::string_view, std::string_view);
template std::optional<InventoryData> SaveJson::Read<InventoryData>(std::string_view, std::string_view);
template std::optional<LevelData> SaveJson::Read<LevelData>(std::string_view, std::string_view);
template std::optional<LootBoxData> SaveJson::Read<LootBoxData>(std::string_view, std::string_view);

}  // namespace BkInventory
