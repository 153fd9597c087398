#pragma once
// The codes the keyboard BIOS gives for keys held with Ctrl or Alt: Ctrl and a
// letter type the letter's place in the alphabet (Ctrl+A 1 .. Ctrl+Z 26) with
// the letter's own scan code; Alt and a letter give character 0 and the
// letter's scan code; the others below give character 0 and a scan code of
// their own.
#include <cstdint>

inline constexpr std::uint8_t ctrl_y_character = 25;
inline constexpr std::uint8_t ctrl_z_character = 26;

inline constexpr std::uint8_t alt_backspace_scan = 0x0E;
inline constexpr std::uint8_t alt_r_scan = 0x13;
inline constexpr std::uint8_t alt_f_scan = 0x21;
inline constexpr std::uint8_t alt_h_scan = 0x23;
inline constexpr std::uint8_t alt_v_scan = 0x2F;
inline constexpr std::uint8_t alt_m_scan = 0x32;
inline constexpr std::uint8_t alt_1_scan = 0x78; // Alt+1 .. Alt+9, then Alt+0 at 0x81
inline constexpr std::uint8_t alt_7_scan = 0x7E;
inline constexpr std::uint8_t alt_8_scan = 0x7F;
inline constexpr std::uint8_t ctrl_left_scan = 0x73;
inline constexpr std::uint8_t ctrl_right_scan = 0x74;
inline constexpr std::uint8_t ctrl_up_scan = 0x8D;
inline constexpr std::uint8_t ctrl_down_scan = 0x91;
