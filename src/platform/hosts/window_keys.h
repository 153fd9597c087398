#pragma once
// Keys and text of the window: the physical key (an SDL scancode) gives the PC
// scan code, the text the key typed gives the character in code page 437.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/devices/keyboard.h"

namespace pixolant {

enum class WindowKeyKind : std::uint8_t {
    None,   // a shift, lock or unknown key: no key press of its own
    Fixed,  // both codes known at once (function and cursor keys, ESC, Enter, ...)
    Text,   // the character comes with the typed text; none typed, no key press
    Keypad, // the character comes with the typed text; none typed (Num Lock off): character 0
};

struct WindowKey {
    WindowKeyKind kind;
    KeyCode code; // the character only for Fixed
};

WindowKey window_key(int sdl_scancode);

// A key held with Ctrl (`control`) or else with the left Alt: false when the
// BIOS gives no code for it. Letters count by the layout's label (`sdl_keycode`),
// so Ctrl+Z is the key marked Z; digits and the other keys by their place.
bool window_combination(int sdl_scancode, int sdl_keycode, bool control, KeyCode& key);

// UTF-8 text to code page 437, characters without a code page 437 form left
// out, at most `capacity` codes; the number of codes written.
std::size_t cp437_from_utf8(const char* text, std::uint8_t* out, std::size_t capacity);
// Code page 437 text to UTF-8 (the window title).
std::string utf8_from_cp437(const char* text);

} // namespace pixolant
