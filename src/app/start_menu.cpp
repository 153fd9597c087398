// The start menu: one letter chosen by key or by a click on the prompt line.
// The pointer is confined to a strip of the prompt and only the x of a press
// counts; a key read here goes through the same letter rule whether it was
// typed or is the second code of a function key.
#include "app/start_menu.h"

#include "app/more_keys.h"
#include "document/icon.h"
#include "platform/devices/host.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/dos_files/upper_case.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"

namespace pixolant {

namespace {

constexpr int pointer_x_min = 0x50;
constexpr int pointer_x_max = 0x141;
constexpr int pointer_y_min = 0x144;
constexpr int pointer_y_max = 0x14C;
constexpr int pointer_start_x = 0x68;
constexpr int pointer_start_y = 0x148;

constexpr int quit_code = f10_scan; // the second code of F10, and 'D' too

char letter_at(int x) {
    if (x < 0x98) return 'B';
    if (x < 0xE0) return 'C';
    if (x < 0x118) return 'E';
    return 'Q';
}

// Polls until a key waits or a button is down; gives the clicked letter once
// both buttons are up again, or 0 when the keyboard should be read.
char clicked_letter() {
    show_pointer();
    for (;;) {
        const PointerState press = read_pointer();
        const bool key_waits = key_available();
        if (press.buttons != 0) {
            wait_for_buttons_up();
            return letter_at(press.x);
        }
        if (key_waits) return 0;
    }
}

// F11 (0, then its scan code, which no letter shares) shows the keys beyond
// the help list.
bool after_zero = false;

char typed_letter() {
    const int c = read_key();
    const bool scan_code = after_zero;
    after_zero = c == 0;
    if (scan_code && c == f11_scan) {
        show_more_keys();
        return 0;
    }
    if (c == escape_character || c == quit_code) return 'Q';
    return static_cast<char>(upper_case(c));
}

bool is_mode_choice(char letter) {
    return letter == 'B' || letter == 'C' || letter == 'E' || letter == 'Q';
}

} // namespace

char choose_mode() {
    print_at(24, 3, 15, "Select B=Browse C=Create E=Edit Q=Quit");
    const bool with_mouse = mouse_installed();
    if (with_mouse) {
        set_pointer_x_range(pointer_x_min, pointer_x_max);
        set_pointer_y_range(pointer_y_min, pointer_y_max);
        set_pointer_position(pointer_start_x, pointer_start_y);
    }

    // A file dropped here leaves the menu (FileDropped) as a choice would.
    welcome_drops(true);
    after_zero = false;
    char letter = 0;
    try {
        while (!is_mode_choice(letter)) {
            letter = with_mouse ? clicked_letter() : 0;
            if (letter == 0) letter = typed_letter();
        }
    } catch (const FileDropped&) {
        welcome_drops(false);
        if (with_mouse) hide_pointer();
        clear_prompt_line();
        throw;
    } catch (...) {
        welcome_drops(false);
        throw;
    }
    welcome_drops(false);
    if (with_mouse) hide_pointer();
    clear_prompt_line();
    return letter;
}

} // namespace pixolant
