#pragma once
// The keys and mouse buttons the game reads, named as designers see them in the bindings
// ("F5", "Alpha1", "LeftShift", "Mouse0" for the left mouse button).

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Escape,
    Space,
    Return,
    Tab,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Mouse0,
    Mouse1,
    Mouse2,
    Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The designer name of a key ("None" for KeyCode::None).
std::string_view KeyCodeName(KeyCode key);
// The key with that designer name; none for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The key of mouse button 0 (left), 1 (right) or 2 (middle); KeyCode::None for any other number.
KeyCode MouseButtonKey(int button);

}  // namespace engine
