#include "platform/hosts/window_keys.h"

#include <SDL.h>

#include "platform/devices/cp437.h"
#include "platform/hosts/key_combinations.h"

/* Scan codes are what the PC keyboard BIOS reports: the set 1 make code of the
   key (the grey cursor keys share theirs with the keypad), and 133, 134 for F11
   and F12. Ctrl and Alt give no codes of their own, but change those of the
   key held with them. */

namespace {

struct ScanEntry {
    SDL_Scancode sdl;
    std::uint8_t scan;
};

const ScanEntry text_keys[] = {
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_NONUSHASH, 43},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_KP_DIVIDE, 53},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_PLUS, 78},
};

const ScanEntry keypad_keys[] = {
    {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_8, 72},      {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_5, 76},      {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80},      {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_PERIOD, 83},
};

struct FixedEntry {
    SDL_Scancode sdl;
    KeyCode code;
};

const FixedEntry fixed_keys[] = {
    {SDL_SCANCODE_ESCAPE, {1, 27}},    {SDL_SCANCODE_RETURN, {28, 13}},
    {SDL_SCANCODE_KP_ENTER, {28, 13}}, {SDL_SCANCODE_BACKSPACE, {14, 8}},
    {SDL_SCANCODE_TAB, {15, 9}},       {SDL_SCANCODE_F1, {59, 0}},
    {SDL_SCANCODE_F2, {60, 0}},        {SDL_SCANCODE_F3, {61, 0}},
    {SDL_SCANCODE_F4, {62, 0}},        {SDL_SCANCODE_F5, {63, 0}},
    {SDL_SCANCODE_F6, {64, 0}},        {SDL_SCANCODE_F7, {65, 0}},
    {SDL_SCANCODE_F8, {66, 0}},        {SDL_SCANCODE_F9, {67, 0}},
    {SDL_SCANCODE_F10, {68, 0}},       {SDL_SCANCODE_F11, {133, 0}},
    {SDL_SCANCODE_F12, {134, 0}},      {SDL_SCANCODE_INSERT, {82, 0}},
    {SDL_SCANCODE_DELETE, {83, 0}},    {SDL_SCANCODE_HOME, {71, 0}},
    {SDL_SCANCODE_END, {79, 0}},       {SDL_SCANCODE_PAGEUP, {73, 0}},
    {SDL_SCANCODE_PAGEDOWN, {81, 0}},  {SDL_SCANCODE_UP, {72, 0}},
    {SDL_SCANCODE_DOWN, {80, 0}},      {SDL_SCANCODE_LEFT, {75, 0}},
    {SDL_SCANCODE_RIGHT, {77, 0}},
};

// One code point from UTF-8; malformed bytes are skipped one at a time.
char32_t next_code_point(const unsigned char*& at) {
    unsigned char lead = *at++;
    if (lead < 0x80) return lead;
    if (lead < 0xC0 || lead >= 0xF8) return 0xFFFD;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((*at & 0xC0) != 0x80) return 0xFFFD;
        code = code << 6 | (*at++ & 0x3F);
    }
    return code;
}

} // namespace

WindowKey window_key(int sdl_scancode) {
    for (const FixedEntry& entry : fixed_keys)
        if (entry.sdl == sdl_scancode) return {WindowKeyKind::Fixed, entry.code};
    for (const ScanEntry& entry : keypad_keys)
        if (entry.sdl == sdl_scancode) return {WindowKeyKind::Keypad, {entry.scan, 0}};
    for (const ScanEntry& entry : text_keys)
        if (entry.sdl == sdl_scancode) return {WindowKeyKind::Text, {entry.scan, 0}};
    return {WindowKeyKind::None, {0, 0}};
}

namespace {

std::uint8_t letter_scan(char letter) {
    return window_key(SDL_SCANCODE_A + (letter - 'a')).code.scan;
}

// The key as the BIOS would report it pressed alone; false for one that makes
// no combination.
bool key_alone(int sdl_scancode, int sdl_keycode, KeyCode& alone) {
    if (sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) {
        const auto letter = static_cast<char>(sdl_keycode);
        alone = {letter_scan(letter), static_cast<std::uint8_t>(letter)};
    } else if (sdl_scancode >= SDL_SCANCODE_A && sdl_scancode <= SDL_SCANCODE_Z) {
        const auto letter = static_cast<char>('a' + (sdl_scancode - SDL_SCANCODE_A));
        alone = {letter_scan(letter), static_cast<std::uint8_t>(letter)};
    } else if (sdl_scancode >= SDL_SCANCODE_1 && sdl_scancode <= SDL_SCANCODE_0) {
        const int place = sdl_scancode - SDL_SCANCODE_1; // 1..9, then 0
        alone = {window_key(sdl_scancode).code.scan,
                 static_cast<std::uint8_t>(place == 9 ? '0' : '1' + place)};
    } else {
        const WindowKey key = window_key(sdl_scancode);
        if (key.kind != WindowKeyKind::Fixed && key.kind != WindowKeyKind::Keypad) return false;
        alone = key.code;
    }
    return true;
}

} // namespace

bool window_combination(int sdl_scancode, int sdl_keycode, bool control, KeyCode& key) {
    KeyCode alone;
    if (!key_alone(sdl_scancode, sdl_keycode, alone)) return false;
    return control ? control_combination(alone, key) : alt_combination(alone, key);
}

std::size_t cp437_from_utf8(const char* text, std::uint8_t* out, std::size_t capacity) {
    std::size_t count = 0;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (*at && count < capacity) {
        std::uint8_t code;
        if (cp437_from_unicode(next_code_point(at), code)) out[count++] = code;
    }
    return count;
}

std::string utf8_from_cp437(const char* text) {
    std::string out;
    for (const unsigned char* at = reinterpret_cast<const unsigned char*>(text); *at; ++at) {
        char32_t c = cp437_unicode[*at];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
