#pragma once
// Keys held with Ctrl or with the (left) Alt, as the keyboard BIOS reports
// them. Both hosts name the key alone by its own codes (a letter by its
// character in either case, a digit, Backspace, an arrow) and ask for the
// combination's codes here.
#include "platform/devices/keyboard.h"

namespace pixolant {

// Ctrl+letter: the letter's place in the alphabet with its scan code;
// Ctrl+arrow: its own scan code. False for a key without such a code.
bool control_combination(KeyCode alone, KeyCode& combined);
// Alt+letter: the letter's scan code; Alt+digit and Alt+Backspace: their own
// scan codes. False for a key without such a code, and for Alt+2, whose code
// (0x79, a "y") would answer a Y/N question.
bool alt_combination(KeyCode alone, KeyCode& combined);

} // namespace pixolant
