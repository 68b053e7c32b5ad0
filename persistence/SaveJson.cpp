#include "persistence/SaveJson.h"

#include "persistence/BarList.h"
#include "platform/core/Json.h"
#include "platform/core/JsonReader.h"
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

// Every float that is not finite, in the order the writer puts them out. The tree is a record's
// own, three levels deep at most.
void CollectNonFinite(const FloatJson& value, std::vector<float>& out) {
    if (value.is_number_float()) {
        if (const float f = value.get<float>(); !std::isfinite(f)) {
            out.push_back(f);
        }
    } else if (value.is_structured()) {
        for (const FloatJson& child : value) {
            CollectNonFinite(child, out);
        }
    }
}

// The library writes null for every float that is not finite; each infinity among them takes its
// number instead. Outside strings, an 'n' can only start one of those nulls.
std::string WithInfinities(std::string_view text, const std::vector<float>& nonFinite) {
    std::string out;
    out.reserve(text.size() + nonFinite.size() * SaveJson::kInfinity.size());
    std::size_t next = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\') {
                out += text[++i];
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == 'n' && next < nonFinite.size()) {
            const float f = nonFinite[next++];
            out += std::isnan(f) ? "null" : (f > 0 ? SaveJson::kInfinity : SaveJson::kMinusInfinity);
            i += std::string_view("null").size() - 1;
        } else {
            inString = c == '"';
            out += c;
        }
    }
    return out;
}

std::string Dump(const FloatJson& object) {
    // A title with broken UTF-8 must not stop the save: such bytes become U+FFFD.
    std::string text = object.dump(-1, ' ', false, FloatJson::error_handler_t::replace);
    // No member is ever written as null, so a text without one has no float to mend.
    if (text.find("null") != std::string::npos) {
        std::vector<float> nonFinite;
        CollectNonFinite(object, nonFinite);
        if (std::any_of(nonFinite.begin(), nonFinite.end(), [](float f) { return std::isinf(f); })) {
            text = WithInfinities(text, nonFinite);
        }
    }
    return text;
}

// ---- Reading ----

using engine::JsonStatus;
using engine::JsonValue;

// Each Get reads one value into a record member. On WrongKind, `fault` says what is wrong with
// it, as the end of a line that names the member.

JsonStatus Get(JsonValue& value, std::int32_t& out, std::string& fault) {
    const JsonStatus status = value.Read(out);
    if (status == JsonStatus::WrongKind) {
        fault = " is not a 32-bit integer";
    }
    return status;
}

JsonStatus Get(JsonValue& value, float& out, std::string& fault) {
    JsonStatus status = value.Read(out);
    if (status == JsonStatus::WrongKind) {
        // The writer puts null for NaN.
        status = value.Null();
        if (status == JsonStatus::Ok) {
            out = std::numeric_limits<float>::quiet_NaN();
        } else if (status == JsonStatus::WrongKind) {
            fault = " is not a number";
        }
    }
    return status;
}

JsonStatus Get(JsonValue& value, bool& out, std::string& fault) {
    const JsonStatus status = value.Read(out);
    if (status == JsonStatus::WrongKind) {
        fault = " is not true or false";
    }
    return status;
}

JsonStatus Get(JsonValue& value, std::string& out, std::string& fault) {
    JsonStatus status = value.Read(out);
    if (status == JsonStatus::WrongKind) {
        status = value.Null();  // an absent string
        if (status == JsonStatus::Ok) {
            out.clear();
        } else if (status == JsonStatus::WrongKind) {
            fault = " is not a string";
        }
    }
    return status;
}

// Which component of a vector a member name is: x, y, z, w are 0 to 3; anything else is -1.
int ComponentIndex(std::string_view name) {
    if (name.size() != 1) {
        return -1;
    }
    switch (name[0]) {
        case 'x':
            return 0;
        case 'y':
            return 1;
        case 'z':
            return 2;
        case 'w':
            return 3;
        default:
            return -1;
    }
}

// A Vec2, Vec3 or Quat: its components by name, in any order; one that is absent fails it.
template <class V>
JsonStatus GetVector(JsonValue& value, V& out, std::string& fault) {
    constexpr int kComponents = V::length();
    std::uint32_t seen = 0;
    const JsonStatus status = value.ForEachMember([&](std::string_view name, JsonValue& component) {
        const int i = ComponentIndex(name);
        if (i < 0 || i >= kComponents) {
            return component.Skip();
        }
        seen |= 1u << i;
        const JsonStatus read = Get(component, out[i], fault);
        if (read == JsonStatus::WrongKind) {
            fault = "." + std::string(name) + fault;
        }
        return read;
    });
    if (status != JsonStatus::Ok) {
        if (status == JsonStatus::WrongKind && fault.empty()) {
            fault = " is not an object";
        }
        return status;
    }
    for (int i = 0; i < kComponents; ++i) {
        if ((seen & (1u << i)) == 0) {
            fault = std::string(".") + "xyzw"[i] + " is missing";
            return JsonStatus::WrongKind;
        }
    }
    return JsonStatus::Ok;
}

JsonStatus Get(JsonValue& value, engine::Vec2& out, std::string& fault) {
    return GetVector(value, out, fault);
}
JsonStatus Get(JsonValue& value, engine::Vec3& out, std::string& fault) {
    return GetVector(value, out, fault);
}
JsonStatus Get(JsonValue& value, engine::Quat& out, std::string& fault) {
    return GetVector(value, out, fault);
}

template <class T>
JsonStatus Get(JsonValue& value, std::vector<T>& out, std::string& fault) {
    out.clear();
    if (const JsonStatus null = value.Null(); null != JsonStatus::WrongKind) {
        return null;  // null is an absent array
    }
    std::size_t index = 0;
    const JsonStatus status = value.ForEachElement([&](JsonValue& element) {
        JsonStatus read;
        if constexpr (std::is_same_v<T, bool>) {  // vector<bool> hands out proxies
            bool item = false;
            if ((read = Get(element, item, fault)) == JsonStatus::Ok) {
                out.push_back(item);
            }
        } else if ((read = Get(element, out.emplace_back(), fault)) != JsonStatus::Ok) {
            out.pop_back();
        }
        if (read == JsonStatus::WrongKind) {
            fault = "[" + std::to_string(index) + "]" + fault;
        }
        ++index;
        return read;
    });
    if (status == JsonStatus::WrongKind && fault.empty()) {
        fault = " is not an array";
    }
    return status;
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

// Parallel arrays of unequal length: cut to the shortest one, so that no index runs past the end of
// any of them, or refused. Either is logged. False when refused.
template <class... Arrays>
bool Equalize(const std::string& source, SaveJson::Lengths lengths, std::initializer_list<const char*> names,
              Arrays&... arrays) {
    const std::size_t sizes[] = {arrays.size()...};
    const std::size_t shortest = *std::min_element(std::begin(sizes), std::end(sizes));
    if (std::all_of(std::begin(sizes), std::end(sizes), [&](std::size_t s) { return s == shortest; })) {
        return true;
    }
    std::vector<std::string> counts;
    for (const std::size_t size : sizes) {
        counts.push_back(std::to_string(size));
    }
    const std::string line = source + ": " + Join(names) + " differ in length (" + Join(counts) + ")";
    if (lengths == SaveJson::Lengths::Refuse) {
        engine::Log::Write(line);
        return false;
    }
    engine::Log::Write(line + "; keeping the first " + std::to_string(shortest));
    (arrays.resize(shortest), ...);
    return true;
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

// What a record read must hold beyond its members' types; false when it is refused.
bool Settle(const std::string&, SaveJson::Lengths, PlayerStatsData&) { return true; }

bool Settle(const std::string& source, SaveJson::Lengths lengths, CharactersData& d) {
    if (!Equalize(source, lengths, {"npcName", "npcPos", "npcRot", "npcLookAtTarget"}, d.npcName, d.npcPos,
                  d.npcRot, d.npcLookAtTarget)) {
        return false;
    }
    // Reserved: its stored content means nothing, only that it has one entry per soldier.
    d.npcCurrentTarget.assign(d.npcName.size(), engine::Vec3(0.0f, 0.0f, 0.0f));
    return Equalize(source, lengths, {"zombiePos", "zombieRot", "zombieIsWorried"}, d.zombiePos, d.zombieRot,
                    d.zombieIsWorried);
}

bool Settle(const std::string& source, SaveJson::Lengths lengths, InventoryData& d) {
    return Equalize(source, lengths, {"itemNames", "stackSize", "itemGridPos"}, d.itemNames, d.stackSize,
                    d.itemGridPos);
}

bool Settle(const std::string& source, SaveJson::Lengths lengths, LevelData& d) {
    return Equalize(source, lengths, {"itemPos", "itemRot", "itemName", "itemStackSize"}, d.itemPos,
                    d.itemRot, d.itemName, d.itemStackSize);
}

bool Settle(const std::string& source, SaveJson::Lengths lengths, LootBoxData& d) {
    if (!Equalize(source, lengths, {"itemNames", "stackSize"}, d.itemNames, d.stackSize)) {
        return false;
    }
    if (lengths == SaveJson::Lengths::Cut) {
        // The box names and the lists inside the strings are weighed by the loaders, which know
        // what a shortfall means for them.
        return true;
    }
    const std::size_t boxes = BarList::Read(d.lootBoxSceneNames).size();
    if (boxes != d.itemNames.size()) {
        engine::Log::Write(source + ": lootBoxSceneNames names " + std::to_string(boxes) +
                           " loot boxes, itemNames and stackSize hold " + std::to_string(d.itemNames.size()));
        return false;
    }
    for (std::size_t k = 0; k < d.itemNames.size(); ++k) {
        const std::size_t titles = BarList::Read(d.itemNames[k]).size();
        const std::size_t numbers = BarList::Read(d.stackSize[k]).size();
        if (titles != numbers) {
            engine::Log::Write(source + ": itemNames[" + std::to_string(k) + "], stackSize[" +
                               std::to_string(k) + "] differ in length (" + std::to_string(titles) + ", " +
                               std::to_string(numbers) + ")");
            return false;
        }
    }
    return true;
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

// One parser per thread, kept between reads so that its buffers are reused.
engine::JsonReader& Reader() {
    thread_local engine::JsonReader reader(engine::kJsonMaxDepth);
    return reader;
}

// False when the absence refuses the record.
bool ReportAbsent(const std::string& source, SaveJson::Lengths lengths,
                  const std::vector<const char*>& absent) {
    if (absent.empty()) {
        return true;
    }
    if (lengths == SaveJson::Lengths::Refuse) {
        engine::Log::Write(source + " lacks " + Join(absent));
        return false;
    }
    engine::Log::Write(source + " lacks " + Join(absent) +
                       (absent.size() == 1 ? "; it keeps its default" : "; they keep their defaults"));
    return true;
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
std::optional<T> SaveJson::Read(std::string_view text, std::string_view source, Lengths lengths) {
    const std::string label(source.empty() ? kTypeName<T> : source);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        engine::Log::Write(label + " is empty");
        return std::nullopt;
    }
    T record;
    // Members are matched by name in one pass over the text; the last of two with one name counts.
    std::uint32_t seen = 0;
    const char* member = nullptr;  // the one read last
    std::string fault;
    const JsonStatus status = Reader().ForEachMember(text, [&](std::string_view key, JsonValue& value) {
        std::optional<JsonStatus> read;
        std::uint32_t bit = 1;
        Members(record, [&](const char* name, auto& out) {
            if (!read && key == name) {
                seen |= bit;
                member = name;
                read = Get(value, out, fault);
            }
            bit <<= 1;
        });
        return read ? *read : value.Skip();
    });
    switch (status) {
        case JsonStatus::Ok:
            break;
        case JsonStatus::WrongKind:
            engine::Log::Write(member != nullptr ? label + ": member " + member + fault
                                                 : label + " does not hold a JSON object");
            return std::nullopt;
        case JsonStatus::Invalid:
            engine::Log::Write(label + " is not valid JSON: " + std::string(Reader().Reason()));
            return std::nullopt;
        case JsonStatus::TooDeep:
            engine::Log::Write(label + " nests arrays and objects deeper than " +
                               std::to_string(engine::kJsonMaxDepth) + " levels");
            return std::nullopt;
    }
    std::vector<const char*> absent;
    std::uint32_t bit = 1;
    Members(record, [&](const char* name, const auto&) {
        if ((seen & bit) == 0) {
            absent.push_back(name);
        }
        bit <<= 1;
    });
    if (!ReportAbsent(label, lengths, absent) || !Settle(label, lengths, record)) {
        return std::nullopt;
    }
    return record;
}

template std::optional<PlayerStatsData> SaveJson::Read<PlayerStatsData>(std::string_view, std::string_view,
                                                                        Lengths);
template std::optional<CharactersData> SaveJson::Read<CharactersData>(std::string_view, std::string_view,
                                                                      Lengths);
template std::optional<InventoryData> SaveJson::Read<InventoryData>(std::string_view, std::string_view,
                                                                    Lengths);
template std::optional<LevelData> SaveJson::Read<LevelData>(std::string_view, std::string_view, Lengths);
template std::optional<LootBoxData> SaveJson::Read<LootBoxData>(std::string_view, std::string_view, Lengths);

}  // namespace BkInventory
