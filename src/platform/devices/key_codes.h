#pragma once
// The codes the PC keyboard BIOS gives for the keys the program knows, named
// once. A scan code is the key's set 1 make code (the grey cursor keys share
// the keypad's; F11 and F12 give 133 and 134); a function or cursor key types
// character code 0.
#include <cstdint>

#include "platform/devices/keyboard.h"

namespace pixolant {

inline constexpr std::uint8_t escape_scan = 1;
inline constexpr std::uint8_t backspace_scan = 14;
inline constexpr std::uint8_t tab_scan = 15;
inline constexpr std::uint8_t enter_scan = 28;
inline constexpr std::uint8_t space_scan = 57;
inline constexpr std::uint8_t f1_scan = 59;
inline constexpr std::uint8_t f2_scan = 60;
inline constexpr std::uint8_t f3_scan = 61;
inline constexpr std::uint8_t f4_scan = 62;
inline constexpr std::uint8_t f5_scan = 63;
inline constexpr std::uint8_t f6_scan = 64;
inline constexpr std::uint8_t f7_scan = 65;
inline constexpr std::uint8_t f8_scan = 66;
inline constexpr std::uint8_t f9_scan = 67;
inline constexpr std::uint8_t f10_scan = 68;
inline constexpr std::uint8_t f11_scan = 133;
inline constexpr std::uint8_t f12_scan = 134;
inline constexpr std::uint8_t home_scan = 71;
inline constexpr std::uint8_t up_scan = 72;
inline constexpr std::uint8_t page_up_scan = 73;
inline constexpr std::uint8_t left_scan = 75;
inline constexpr std::uint8_t keypad_5_scan = 76;
inline constexpr std::uint8_t right_scan = 77;
inline constexpr std::uint8_t end_scan = 79;
inline constexpr std::uint8_t down_scan = 80;
inline constexpr std::uint8_t page_down_scan = 81;
inline constexpr std::uint8_t insert_scan = 82;
inline constexpr std::uint8_t delete_scan = 83;
inline constexpr std::uint8_t keypad_star_scan = 55;
inline constexpr std::uint8_t keypad_minus_scan = 74;
inline constexpr std::uint8_t keypad_plus_scan = 78;
inline constexpr std::uint8_t extra_backslash_scan = 86; // the key beside the left Shift

inline constexpr std::uint8_t backspace_character = 8;
inline constexpr std::uint8_t tab_character = 9;
inline constexpr std::uint8_t enter_character = 13;
inline constexpr std::uint8_t escape_character = 27;
inline constexpr std::uint8_t space_character = 32;

inline constexpr KeyCode key_escape = {escape_scan, escape_character};
inline constexpr KeyCode key_enter = {enter_scan, enter_character};
inline constexpr KeyCode key_backspace = {backspace_scan, backspace_character};
inline constexpr KeyCode key_tab = {tab_scan, tab_character};
inline constexpr KeyCode key_space = {space_scan, space_character};

// Scan codes of the US keyboard for ASCII 32..126, unshifted and shifted alike.
inline constexpr std::uint8_t us_scan_codes[95] = {
    57, 2,  40, 4,  5,  6,  8,  40, 10, 11, 9,  13, 51,
    12, 52, 53,                                         // blank ! " # $ % & ' ( ) * + , - . /
    11, 2,  3,  4,  5,  6,  7,  8,  9,  10,             // 0..9
    39, 39, 51, 13, 52, 53, 3,                          // : ; < = > ? @
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44, // N..Z
    26, 43, 27, 7,  12, 41,                             // [ \ ] ^ _ `
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, // a..m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44, // n..z
    26, 43, 27, 41,                                     // { | } ~
};

// The scan code of the key that types printable ASCII `character` (32..126).
constexpr std::uint8_t us_scan_code(char character) {
    return us_scan_codes[static_cast<unsigned char>(character) - 32];
}

// The codes the keyboard BIOS gives for keys held with Ctrl or Alt: Ctrl and a
// letter type the letter's place in the alphabet (Ctrl+A 1 .. Ctrl+Z 26) with
// the letter's own scan code; Alt and a letter give character 0 and the
// letter's scan code; the others below give character 0 and a scan code of
// their own.
inline constexpr std::uint8_t ctrl_y_character = 25;
inline constexpr std::uint8_t ctrl_z_character = 26;

inline constexpr std::uint8_t alt_backspace_scan = 0x0E;
inline constexpr std::uint8_t alt_r_scan = 0x13;
inline constexpr std::uint8_t alt_t_scan = 0x14;
inline constexpr std::uint8_t alt_p_scan = 0x19;
inline constexpr std::uint8_t alt_a_scan = 0x1E;
inline constexpr std::uint8_t alt_s_scan = 0x1F;
inline constexpr std::uint8_t alt_d_scan = 0x20;
inline constexpr std::uint8_t alt_f_scan = 0x21;
inline constexpr std::uint8_t alt_h_scan = 0x23;
inline constexpr std::uint8_t alt_v_scan = 0x2F;
inline constexpr std::uint8_t alt_m_scan = 0x32;
inline constexpr std::uint8_t alt_n_scan = 0x31;
inline constexpr std::uint8_t alt_1_scan = 0x78; // Alt+1 .. Alt+9, then Alt+0 at 0x81
inline constexpr std::uint8_t alt_7_scan = 0x7E;
inline constexpr std::uint8_t alt_8_scan = 0x7F;
inline constexpr std::uint8_t alt_9_scan = 0x80;
inline constexpr std::uint8_t alt_0_scan = 0x81;
inline constexpr std::uint8_t alt_b_scan = 0x30;
inline constexpr std::uint8_t ctrl_left_scan = 0x73;
inline constexpr std::uint8_t ctrl_right_scan = 0x74;
inline constexpr std::uint8_t ctrl_up_scan = 0x8D;
inline constexpr std::uint8_t ctrl_down_scan = 0x91;

} // namespace pixolant
