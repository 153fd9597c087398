#pragma once
// BIOS-style keyboard buffer of (scan code, character code) pairs, 16 deep.
// The host pushes keys; the program reads them through the three operations below.
// The operations write `keyboard`; a read polls the host, which may feed `mouse`,
// and rings the bell (`display`) for a file dropped where none is welcome.
#include <cstdint>

namespace pixolant {

struct KeyCode {
    std::uint8_t scan;
    std::uint8_t character;
};

inline constexpr int keyboard_buffer_size = 16;

struct Keyboard {
    KeyCode buffer[keyboard_buffer_size];
    int head;
    int count;
    bool second_waiting;        // read_key gave 0 and owes the scan code
    std::uint8_t second_code;
};

extern Keyboard keyboard;

void reset_keyboard();
bool keyboard_push(KeyCode key); // false (key dropped) when the buffer is full
bool keyboard_empty();           // no key and no second code waiting

bool key_available();
int read_key();          // character code; 0 then the scan code for function and cursor keys
KeyCode read_key_code(); // scan and character code of one key

} // namespace pixolant
