/*
 * Turns what SDL reports into the codes a PC program expects, and text between UTF-8 and code page
 * 437. window_key searches three constant tables and answers with a kind that says whether the
 * character is already known or has yet to come from typed text. window_combination first works
 * out what the key would give alone, then hands that to the Ctrl or the Alt rules. The two text
 * functions stand apart from the tables: cp437_from_utf8 decodes one character at a time, and
 * utf8_from_cp437 encodes through a 256-entry table.
 */
#include "platform/hosts/window_keys.h"

#include <SDL.h>

#include "platform/devices/cp437.h"
#include "platform/devices/key_codes.h"
#include "platform/hosts/key_combinations.h"

namespace pixolant {

/* Each physical key gives the BIOS codes of the key at its place on a US
   keyboard (see key_codes.h). Ctrl and Alt give no codes of their own, but
   change those of the key held with them. */

namespace {

// Only the scan code is kept, because the character of such a key depends on the layout or on Num
// Lock.
struct ScanEntry {
    SDL_Scancode sdl;
    std::uint8_t scan;
};

// Two SDL keys may share a scan code: the non-US hash key gives that of the backslash, and the
// keypad's slash that of the main one. The keypad's operators stand here and not in keypad_keys,
// so without typed text they are no key press.
const ScanEntry text_keys[] = {
    {SDL_SCANCODE_A, us_scan_code('a')},
    {SDL_SCANCODE_B, us_scan_code('b')},
    {SDL_SCANCODE_C, us_scan_code('c')},
    {SDL_SCANCODE_D, us_scan_code('d')},
    {SDL_SCANCODE_E, us_scan_code('e')},
    {SDL_SCANCODE_F, us_scan_code('f')},
    {SDL_SCANCODE_G, us_scan_code('g')},
    {SDL_SCANCODE_H, us_scan_code('h')},
    {SDL_SCANCODE_I, us_scan_code('i')},
    {SDL_SCANCODE_J, us_scan_code('j')},
    {SDL_SCANCODE_K, us_scan_code('k')},
    {SDL_SCANCODE_L, us_scan_code('l')},
    {SDL_SCANCODE_M, us_scan_code('m')},
    {SDL_SCANCODE_N, us_scan_code('n')},
    {SDL_SCANCODE_O, us_scan_code('o')},
    {SDL_SCANCODE_P, us_scan_code('p')},
    {SDL_SCANCODE_Q, us_scan_code('q')},
    {SDL_SCANCODE_R, us_scan_code('r')},
    {SDL_SCANCODE_S, us_scan_code('s')},
    {SDL_SCANCODE_T, us_scan_code('t')},
    {SDL_SCANCODE_U, us_scan_code('u')},
    {SDL_SCANCODE_V, us_scan_code('v')},
    {SDL_SCANCODE_W, us_scan_code('w')},
    {SDL_SCANCODE_X, us_scan_code('x')},
    {SDL_SCANCODE_Y, us_scan_code('y')},
    {SDL_SCANCODE_Z, us_scan_code('z')},
    {SDL_SCANCODE_1, us_scan_code('1')},
    {SDL_SCANCODE_2, us_scan_code('2')},
    {SDL_SCANCODE_3, us_scan_code('3')},
    {SDL_SCANCODE_4, us_scan_code('4')},
    {SDL_SCANCODE_5, us_scan_code('5')},
    {SDL_SCANCODE_6, us_scan_code('6')},
    {SDL_SCANCODE_7, us_scan_code('7')},
    {SDL_SCANCODE_8, us_scan_code('8')},
    {SDL_SCANCODE_9, us_scan_code('9')},
    {SDL_SCANCODE_0, us_scan_code('0')},
    {SDL_SCANCODE_SPACE, us_scan_code(' ')},
    {SDL_SCANCODE_MINUS, us_scan_code('-')},
    {SDL_SCANCODE_EQUALS, us_scan_code('=')},
    {SDL_SCANCODE_LEFTBRACKET, us_scan_code('[')},
    {SDL_SCANCODE_RIGHTBRACKET, us_scan_code(']')},
    {SDL_SCANCODE_BACKSLASH, us_scan_code('\\')},
    {SDL_SCANCODE_NONUSHASH, us_scan_code('\\')},
    {SDL_SCANCODE_SEMICOLON, us_scan_code(';')},
    {SDL_SCANCODE_APOSTROPHE, us_scan_code('\'')},
    {SDL_SCANCODE_GRAVE, us_scan_code('`')},
    {SDL_SCANCODE_COMMA, us_scan_code(',')},
    {SDL_SCANCODE_PERIOD, us_scan_code('.')},
    {SDL_SCANCODE_SLASH, us_scan_code('/')},
    {SDL_SCANCODE_NONUSBACKSLASH, extra_backslash_scan},
    {SDL_SCANCODE_KP_DIVIDE, us_scan_code('/')},
    {SDL_SCANCODE_KP_MULTIPLY, keypad_star_scan},
    {SDL_SCANCODE_KP_MINUS, keypad_minus_scan},
    {SDL_SCANCODE_KP_PLUS, keypad_plus_scan},
};

// With Num Lock off these act as cursor keys, hence the cursor scan codes: keypad 7 is Home,
// keypad 0 Insert.
const ScanEntry keypad_keys[] = {
    {SDL_SCANCODE_KP_7, home_scan},        {SDL_SCANCODE_KP_8, up_scan},
    {SDL_SCANCODE_KP_9, page_up_scan},     {SDL_SCANCODE_KP_4, left_scan},
    {SDL_SCANCODE_KP_5, keypad_5_scan},    {SDL_SCANCODE_KP_6, right_scan},
    {SDL_SCANCODE_KP_1, end_scan},         {SDL_SCANCODE_KP_2, down_scan},
    {SDL_SCANCODE_KP_3, page_down_scan},   {SDL_SCANCODE_KP_0, insert_scan},
    {SDL_SCANCODE_KP_PERIOD, delete_scan},
};

struct FixedEntry {
    SDL_Scancode sdl;
    KeyCode code;
};

// A character of 0 marks a key known by its scan code alone. Both Enter keys give the same code.
const FixedEntry fixed_keys[] = {
    {SDL_SCANCODE_ESCAPE, key_escape},
    {SDL_SCANCODE_RETURN, key_enter},
    {SDL_SCANCODE_KP_ENTER, key_enter},
    {SDL_SCANCODE_BACKSPACE, key_backspace},
    {SDL_SCANCODE_TAB, key_tab},
    {SDL_SCANCODE_F1, {f1_scan, 0}},
    {SDL_SCANCODE_F2, {f2_scan, 0}},
    {SDL_SCANCODE_F3, {f3_scan, 0}},
    {SDL_SCANCODE_F4, {f4_scan, 0}},
    {SDL_SCANCODE_F5, {f5_scan, 0}},
    {SDL_SCANCODE_F6, {f6_scan, 0}},
    {SDL_SCANCODE_F7, {f7_scan, 0}},
    {SDL_SCANCODE_F8, {f8_scan, 0}},
    {SDL_SCANCODE_F9, {f9_scan, 0}},
    {SDL_SCANCODE_F10, {f10_scan, 0}},
    {SDL_SCANCODE_F11, {f11_scan, 0}},
    {SDL_SCANCODE_F12, {f12_scan, 0}},
    {SDL_SCANCODE_INSERT, {insert_scan, 0}},
    {SDL_SCANCODE_DELETE, {delete_scan, 0}},
    {SDL_SCANCODE_HOME, {home_scan, 0}},
    {SDL_SCANCODE_END, {end_scan, 0}},
    {SDL_SCANCODE_PAGEUP, {page_up_scan, 0}},
    {SDL_SCANCODE_PAGEDOWN, {page_down_scan, 0}},
    {SDL_SCANCODE_UP, {up_scan, 0}},
    {SDL_SCANCODE_DOWN, {down_scan, 0}},
    {SDL_SCANCODE_LEFT, {left_scan, 0}},
    {SDL_SCANCODE_RIGHT, {right_scan, 0}},
};

// One code point from UTF-8; malformed bytes are skipped one at a time.
char32_t next_code_point(const unsigned char*& at) {
    // The caller must have checked that `at` is not on the closing zero, since this byte is
    // consumed unconditionally.
    unsigned char lead = *at++;
    if (lead < 0x80) return lead;
    // A stray continuation byte or an impossible lead costs just itself, so decoding resumes at
    // the very next byte.
    if (lead < 0xC0 || lead >= 0xF8) return 0xFFFD;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes. E2
    // 82 AC starts as 0x02, becomes 0x82, then 0x20AC.
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The closing zero fails this test too, so a sequence cut short never reads past the end
        // of the text. The byte that fails is not consumed and is tried next as a lead.
        if ((*at & 0xC0) != 0x80) return 0xFFFD;
        code = code << 6 | (*at++ & 0x3F);
    }
    return code;
}

} // namespace

// No SDL key stands in more than one table, so the order of the searches does not affect the
// result.
WindowKey window_key(int sdl_scancode) {
    for (const FixedEntry& entry : fixed_keys)
        if (entry.sdl == sdl_scancode) return {WindowKeyKind::Fixed, entry.code};
    for (const ScanEntry& entry : keypad_keys)
        if (entry.sdl == sdl_scancode) return {WindowKeyKind::Keypad, {entry.scan, 0}};
    for (const ScanEntry& entry : text_keys)
        if (entry.sdl == sdl_scancode) return {WindowKeyKind::Text, {entry.scan, 0}};
    // Shift, Ctrl, Alt and the lock keys end here, being in no table.
    return {WindowKeyKind::None, {0, 0}};
}

namespace {

// Relies on SDL numbering its scancodes A to Z in a row; `letter` must be 'a' to 'z'. The scan
// code still comes from text_keys.
std::uint8_t letter_scan(char letter) {
    return window_key(SDL_SCANCODE_A + (letter - 'a')).code.scan;
}

// The key as the BIOS would report it pressed alone; false for one that makes
// no combination.
bool key_alone(int sdl_scancode, int sdl_keycode, KeyCode& alone) {
    // SDL's keycodes for letters are their lower-case ASCII values, so the cast gives the
    // character. On a German layout the key at the US place of Y has keycode 'z' and so gets the
    // scan code of Z.
    if (sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) {
        const auto letter = static_cast<char>(sdl_keycode);
        alone = {letter_scan(letter), static_cast<std::uint8_t>(letter)};
    } else if (sdl_scancode >= SDL_SCANCODE_A && sdl_scancode <= SDL_SCANCODE_Z) {
        // Reached when the layout puts no Latin letter on the key, as a Cyrillic one does: the
        // letter at its US place is used, so combinations still work there.
        const auto letter = static_cast<char>('a' + (sdl_scancode - SDL_SCANCODE_A));
        alone = {letter_scan(letter), static_cast<std::uint8_t>(letter)};
    } else if (sdl_scancode >= SDL_SCANCODE_1 && sdl_scancode <= SDL_SCANCODE_0) {
        // SDL numbers the digit row 1 to 9 and then 0. The 3 key has place 2, giving '1' + 2 =
        // '3'; the 0 key has place 9 and needs its own case.
        const int place = sdl_scancode - SDL_SCANCODE_1; // 1..9, then 0
        alone = {window_key(sdl_scancode).code.scan,
                 static_cast<std::uint8_t>(place == 9 ? '0' : '1' + place)};
    } else {
        const WindowKey key = window_key(sdl_scancode);
        // The remaining Text keys, such as punctuation and the space bar, are turned away here
        // together with unknown keys.
        if (key.kind != WindowKeyKind::Fixed && key.kind != WindowKeyKind::Keypad) return false;
        alone = key.code;
    }
    return true;
}

} // namespace

// When key_alone refuses the key, `key` is left as it was, so callers must look at the result
// first.
bool window_combination(int sdl_scancode, int sdl_keycode, bool control, KeyCode& key) {
    KeyCode alone;
    if (!key_alone(sdl_scancode, sdl_keycode, alone)) return false;
    return control ? control_combination(alone, key) : alt_combination(alone, key);
}

// No closing zero is written, so the returned count is the only mark of the end. The capacity is
// tested before each character, and one that is left out takes no room.
std::size_t cp437_from_utf8(const char* text, std::uint8_t* out, std::size_t capacity) {
    std::size_t count = 0;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (*at && count < capacity) {
        std::uint8_t code;
        if (cp437_from_unicode(next_code_point(at), code)) out[count++] = code;
    }
    return count;
}

// Byte 0x80 is U+00C7 and becomes C3 87; byte 0xDB, the full block U+2588, becomes E2 96 88. Three
// bytes are the longest form needed, as code page 437 has no character above U+FFFF.
std::string utf8_from_cp437(const char* text) {
    std::string out;
    // Read as unsigned, because a signed char from 0x80 up would index the table with a negative
    // number.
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

} // namespace pixolant
