#include "persistence/SaveJson.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <utility>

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

// Reads the members of one record object by name. The first wrong member is logged and fails the
// record; absent members are collected and logged once.
class MemberReader {
  public:
    MemberReader(const FloatJson& object, std::string source) : object_(object), source_(std::move(source)) {}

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
        std::string line = source_ + " lacks ";
        for (std::size_t i = 0; i < absent_.size(); ++i) {
            line += (i == 0 ? "" : ", ");
            line += absent_[i];
        }
        engine::Log::Write(line +
                           (absent_.size() == 1 ? "; it keeps its default" : "; they keep their defaults"));
    }

  private:
    const FloatJson& object_;
    std::string source_;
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
    std::string line = reader.Source() + ": ";
    std::string counts;
    std::size_t i = 0;
    for (const char* name : names) {
        line += (i == 0 ? "" : ", ");
        line += name;
        counts += (i == 0 ? "" : ", ") + std::to_string(sizes[i]);
        ++i;
    }
    engine::Log::Write(line + " differ in length (" + counts + "); keeping the first " +
                       std::to_string(shortest));
    (arrays.resize(shortest), ...);
}

void ReadMembers(MemberReader& r, PlayerStatsData& d) {
    r.Member("health", d.health);
    r.Member("useConsumeSystem", d.useConsumeSystem);
    r.Member("hydratation", d.hydratation);
    r.Member("hydratationSubstractionRate", d.hydratationSubstractionRate);
    r.Member("thirstDamage", d.thirstDamage);
    r.Member("hydratationTimer", d.hydratationTimer);
    r.Member("satiety", d.satiety);
    r.Member("satietySubstractionRate", d.satietySubstractionRate);
    r.Member("hungerDamage", d.hungerDamage);
    r.Member("satietyTimer", d.satietyTimer);
    r.Member("playerPosition", d.playerPosition);
    r.Member("playerRotation", d.playerRotation);
    r.Member("camRotation", d.camRotation);
    r.Member("targetDirection", d.targetDirection);
    r.Member("mouseAbsolute", d.mouseAbsolute);
    r.Member("smoothMouse", d.smoothMouse);
}

void Settle(const MemberReader&, PlayerStatsData&) {}

void ReadMembers(MemberReader& r, CharactersData& d) {
    r.Member("npcName", d.npcName);
    r.Member("npcPos", d.npcPos);
    r.Member("npcRot", d.npcRot);
    r.Member("npcCurrentTarget", d.npcCurrentTarget);
    r.Member("npcLookAtTarget", d.npcLookAtTarget);
    r.Member("zombiePos", d.zombiePos);
    r.Member("zombieRot", d.zombieRot);
    r.Member("zombieIsWorried", d.zombieIsWorried);
}

void Settle(const MemberReader& r, CharactersData& d) {
    Equalize(r, {"npcName", "npcPos", "npcRot", "npcLookAtTarget"}, d.npcName, d.npcPos, d.npcRot,
             d.npcLookAtTarget);
    // Reserved: its stored content means nothing, only that it has one entry per soldier.
    d.npcCurrentTarget.assign(d.npcName.size(), engine::Vec3(0.0f, 0.0f, 0.0f));
    Equalize(r, {"zombiePos", "zombieRot", "zombieIsWorried"}, d.zombiePos, d.zombieRot, d.zombieIsWorried);
}

void ReadMembers(MemberReader& r, InventoryData& d) {
    r.Member("itemNames", d.itemNames);
    r.Member("stackSize", d.stackSize);
    r.Member("itemGridPos", d.itemGridPos);
    r.Member("activeWeaponIndex", d.activeWeaponIndex);
}

void Settle(const MemberReader& r, InventoryData& d) {
    Equalize(r, {"itemNames", "stackSize", "itemGridPos"}, d.itemNames, d.stackSize, d.itemGridPos);
}

void ReadMembers(MemberReader& r, LevelData& d) {
    r.Member("itemPos", d.itemPos);
    r.Member("itemRot", d.itemRot);
    r.Member("itemName", d.itemName);
    r.Member("itemStackSize", d.itemStackSize);
}

void Settle(const MemberReader& r, LevelData& d) {
    Equalize(r, {"itemPos", "itemRot", "itemName", "itemStackSize"}, d.itemPos, d.itemRot, d.itemName,
             d.itemStackSize);
}

void ReadMembers(MemberReader& r, LootBoxData& d) {
    r.Member("lootBoxSceneNames", d.lootBoxSceneNames);
    r.Member("itemNames", d.itemNames);
    r.Member("stackSize", d.stackSize);
}

void Settle(const MemberReader& r, LootBoxData& d) {
    // The box names are one string whose count only the loaders can weigh against these.
    Equalize(r, {"itemNames", "stackSize"}, d.itemNames, d.stackSize);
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

std::string SaveJson::Write(const PlayerStatsData& d) {
    return Dump(FloatJson::object({
        {"health", ToJson(d.health)},
        {"useConsumeSystem", ToJson(d.useConsumeSystem)},
        {"hydratation", ToJson(d.hydratation)},
        {"hydratationSubstractionRate", ToJson(d.hydratationSubstractionRate)},
        {"thirstDamage", ToJson(d.thirstDamage)},
        {"hydratationTimer", ToJson(d.hydratationTimer)},
        {"satiety", ToJson(d.satiety)},
        {"satietySubstractionRate", ToJson(d.satietySubstractionRate)},
        {"hungerDamage", ToJson(d.hungerDamage)},
        {"satietyTimer", ToJson(d.satietyTimer)},
        {"playerPosition", ToJson(d.playerPosition)},
        {"playerRotation", ToJson(d.playerRotation)},
        {"camRotation", ToJson(d.camRotation)},
        {"targetDirection", ToJson(d.targetDirection)},
        {"mouseAbsolute", ToJson(d.mouseAbsolute)},
        {"smoothMouse", ToJson(d.smoothMouse)},
    }));
}

std::string SaveJson::Write(const CharactersData& d) {
    const std::vector<engine::Vec3> zeros(d.npcName.size(), engine::Vec3(0.0f, 0.0f, 0.0f));
    return Dump(FloatJson::object({
        {"npcName", ToJson(d.npcName)},
        {"npcPos", ToJson(d.npcPos)},
        {"npcRot", ToJson(d.npcRot)},
        {"npcCurrentTarget", ToJson(zeros)},
        {"npcLookAtTarget", ToJson(d.npcLookAtTarget)},
        {"zombiePos", ToJson(d.zombiePos)},
        {"zombieRot", ToJson(d.zombieRot)},
        {"zombieIsWorried", ToJson(d.zombieIsWorried)},
    }));
}

std::string SaveJson::Write(const InventoryData& d) {
    return Dump(FloatJson::object({
        {"itemNames", ToJson(d.itemNames)},
        {"stackSize", ToJson(d.stackSize)},
        {"itemGridPos", ToJson(d.itemGridPos)},
        {"activeWeaponIndex", ToJson(d.activeWeaponIndex)},
    }));
}

std::string SaveJson::Write(const LevelData& d) {
    return Dump(FloatJson::object({
        {"itemPos", ToJson(d.itemPos)},
        {"itemRot", ToJson(d.itemRot)},
        {"itemName", ToJson(d.itemName)},
        {"itemStackSize", ToJson(d.itemStackSize)},
    }));
}

std::string SaveJson::Write(const LootBoxData& d) {
    return Dump(FloatJson::object({
        {"lootBoxSceneNames", ToJson(d.lootBoxSceneNames)},
        {"itemNames", ToJson(d.itemNames)},
        {"stackSize", ToJson(d.stackSize)},
    }));
}

template <class T>
std::optional<T> SaveJson::Read(std::string_view text, std::string_view source) {
    const std::string label(source.empty() ? kTypeName<T> : source);
    const auto json = ParseObject(text, label);
    if (!json) {
        return std::nullopt;
    }
    MemberReader reader(*json, label);
    T record;
    ReadMembers(reader, record);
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
