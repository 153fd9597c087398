#include "platform/devices/keyboard.h"

#include "platform/devices/host.h"

namespace pixolant {

/* The BIOS keyboard buffer: keys wait in arrival order, a full buffer drops
   the new key. A key without a character is read in two steps by read_key
   (0, then its scan code), as DOS console input gives it. */

Keyboard keyboard;

void reset_keyboard() {
    keyboard = {};
}

bool keyboard_push(KeyCode key) {
    if (keyboard.count == keyboard_buffer_size) return false;
    keyboard.buffer[(keyboard.head + keyboard.count) % keyboard_buffer_size] = key;
    ++keyboard.count;
    return true;
}

bool keyboard_empty() {
    return keyboard.count == 0 && !keyboard.second_waiting;
}

namespace {

void wait_for_key(InputCall call) {
    check_host_requests();
    while (keyboard_empty()) {
        host().poll(call, true);
        check_host_requests();
    }
}

KeyCode take_key() {
    KeyCode key = keyboard.buffer[keyboard.head];
    keyboard.head = (keyboard.head + 1) % keyboard_buffer_size;
    --keyboard.count;
    return key;
}

} // namespace

bool key_available() {
    check_host_requests();
    host().poll(InputCall::KeyAvailable, false);
    return !keyboard_empty();
}

int read_key() {
    wait_for_key(InputCall::ReadKey);
    if (keyboard.second_waiting) {
        keyboard.second_waiting = false;
        return keyboard.second_code;
    }
    KeyCode key = take_key();
    if (key.character == 0) {
        keyboard.second_waiting = true;
        keyboard.second_code = key.scan;
    }
    return key.character;
}

KeyCode read_key_code() {
    wait_for_key(InputCall::ReadKeyCode);
    if (keyboard.second_waiting) {
        keyboard.second_waiting = false;
        return {keyboard.second_code, 0};
    }
    return take_key();
}

} // namespace pixolant
