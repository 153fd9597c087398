#pragma once
// Mouse driver model with the PC driver's semantics: a nesting hide counter,
// ranges that clamp the pointer, buttons as a bit mask (0 left, 1 right, 2 middle).
// Like a driver it counts the presses of each button and keeps where the last
// one was, so a click quicker than the program's polling is still seen: a
// button pressed since the last read_pointer reads as down once.
// The operations write `mouse`; read_pointer polls the host, which may feed
// `keyboard`, and rings the bell (`display`) for a file dropped where none is welcome.
#include <cstdint>

namespace pixolant {

struct PointerState {
    std::uint16_t buttons;
    int x, y;
};

inline constexpr int mouse_button_count = 3;
inline constexpr std::uint16_t left_button = 0x1;
inline constexpr std::uint16_t right_button = 0x2;
// The program's two buttons; the middle one does nothing in it.
inline constexpr std::uint16_t left_and_right_buttons = left_button | right_button;

struct ButtonPresses {
    std::uint16_t count; // since read_pointer last returned them
    int x, y;            // where the last one was
};

struct MouseDriver {
    bool host_has_mouse; // set by the host before detect_mouse
    bool installed;      // detect_mouse answered
    int visibility;      // 0 = visible; each hide subtracts one, a show adds one up to 0
    int x, y;
    int x_min, x_max, y_min, y_max;
    std::uint16_t buttons; // as the host last reported them
    ButtonPresses presses[mouse_button_count];
    bool report_unread; // a report of the host no read_pointer has returned yet
};

extern MouseDriver mouse;

// Forgets everything but whether a report of the host is still unread: the
// host's input goes on across a restart of the program.
void reset_mouse(bool host_has_mouse = true);

std::uint8_t detect_mouse(); // 0xFF when a mouse answered, else 0
void show_pointer();
void hide_pointer();
bool pointer_visible();
PointerState read_pointer();
// Reads the pointer until the left and right buttons are both up, so that a
// press that chose something does not act again where it lands.
void wait_for_buttons_up();
void set_pointer_position(int x, int y);
void set_pointer_x_range(int min, int max);
void set_pointer_y_range(int min, int max);

// Host side, the one way in: the physical mouse moved or its buttons changed.
// Positions are clamped.
void mouse_host_move(int x, int y);
void mouse_host_buttons(std::uint16_t buttons);
// The host goes on without waiting for a read of its last report: presses no
// read_pointer has returned are dropped, as a polled mouse would lose them.
void mouse_host_drop_unread();

} // namespace pixolant
