#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// Keys by their meaning, independent of the platform's codes. Letters and digits follow the layout's
/// labels (the key that types "p" is Key::P).
enum class Key : std::uint8_t {
    Unknown,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    Shift,
    Control,
    Alt,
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
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Count
};

enum class MouseButton : std::uint8_t { Left, Middle, Right, Count };

/// "Escape", "P", "Up", "5"... back to the key; Key::Unknown for anything else. Case-insensitive.
Key keyFromName(std::string_view name);

} // namespace engine
