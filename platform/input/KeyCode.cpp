/*
 * Converts keys to and from their designer names, and mouse button numbers to keys. Both name
 * lookups share one table indexed by the enum's value, so a name read from the bindings and turned
 * back into text comes out the same.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace engine {

namespace {

// Must follow the order of KeyCode exactly: KeyCode::C has value 3, so entry 3 has to be "C". A
// name left out would shift the later keys and leave the last entry empty.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",    "A",        "B",       "C",         "D",         "E",          "F",           "G",
    "H",       "I",        "J",       "K",         "L",         "M",          "N",           "O",
    "P",       "Q",        "R",       "S",         "T",         "U",          "V",           "W",
    "X",       "Y",        "Z",       "Alpha0",    "Alpha1",    "Alpha2",     "Alpha3",      "Alpha4",
    "Alpha5",  "Alpha6",   "Alpha7",  "Alpha8",    "Alpha9",    "F1",         "F2",          "F3",
    "F4",      "F5",       "F6",      "F7",        "F8",        "F9",         "F10",         "F11",
    "F12",     "Escape",   "Space",   "Return",    "Tab",       "Backspace",  "Delete",      "Insert",
    "Home",    "End",      "PageUp",  "PageDown",  "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Mouse0",      "Mouse1",
    "Mouse2",
};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const int index = static_cast<int>(key);
    return index >= 0 && index < kKeyCodeCount ? kNames[static_cast<std::size_t>(index)] : kNames[0];
}

// The match is exact and case-sensitive: "F5" is found, "f5" is not. "None" is found too, giving
// KeyCode::None rather than an empty result.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

KeyCode MouseButtonKey(int button) {
    switch (button) {
        case 0:
            return KeyCode::Mouse0;
        case 1:
            return KeyCode::Mouse1;
        case 2:
            return KeyCode::Mouse2;
        default:
            return KeyCode::None;
    }
}

}  // namespace engine
