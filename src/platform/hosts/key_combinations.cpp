/*
 * Turns the codes of a key pressed alone into those of the same key held with Ctrl or Alt. Both
 * functions go by the character first and by the scan code after that; where no combination exists
 * they return false and leave `combined` as it was.
 */
#include "platform/hosts/key_combinations.h"

#include "platform/devices/key_codes.h"

namespace pixolant {

namespace {

bool is_letter(std::uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool control_combination(KeyCode alone, KeyCode& combined) {
    if (is_letter(alone.character)) {
        // The low five bits are the same for either case: 'z' (0x7A) and 'Z' (0x5A) both give
        // 0x1A.
        combined = {alone.scan, static_cast<std::uint8_t>(alone.character & 0x1F)};
        return true;
    }
    if (alone.character != 0) return false;
    const std::uint8_t scan = alone.scan == left_scan    ? ctrl_left_scan
                              : alone.scan == right_scan ? ctrl_right_scan
                              : alone.scan == up_scan    ? ctrl_up_scan
                              : alone.scan == down_scan  ? ctrl_down_scan
                                                         : 0;
    if (scan == 0) return false;
    combined = {scan, 0};
    return true;
}

bool alt_combination(KeyCode alone, KeyCode& combined) {
    const std::uint8_t c = alone.character;
    if (is_letter(c)) {
        combined = {alone.scan, 0};
    } else if (c >= '1' && c <= '9' && c != '2') {
        // Digits count on from Alt+1, so '3' gives alt_1_scan + 2; '0' follows '9' and is handled
        // below.
        combined = {static_cast<std::uint8_t>(alt_1_scan + (c - '1')), 0};
    } else if (c == '0') {
        combined = {static_cast<std::uint8_t>(alt_1_scan + 9), 0};
    } else if (alone.scan == backspace_scan) {
        combined = {alt_backspace_scan, 0};
    } else {
        return false;
    }
    return true;
}

} // namespace pixolant
