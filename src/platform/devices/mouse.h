#pragma once
// Mouse driver model with the PC driver's semantics: a nesting hide counter,
// ranges that clamp the pointer, buttons as a bit mask (0 left, 1 right, 2 middle).
// The operations write `mouse`; read_pointer polls the host, which may feed the keyboard.
#include <cstdint>

struct PointerState {
    std::uint16_t buttons;
    int x, y;
};

struct MouseDriver {
    bool host_has_mouse; // set by the host before detect_mouse
    bool installed;      // detect_mouse answered
    int visibility;      // 0 = visible; each hide subtracts one, a show adds one up to 0
    int x, y;
    int x_min, x_max, y_min, y_max;
    std::uint16_t buttons;
};

extern MouseDriver mouse;

void reset_mouse(bool host_has_mouse = true);

std::uint8_t detect_mouse(); // 0xFF when a mouse answered, else 0
void show_pointer();
void hide_pointer();
bool pointer_visible();
PointerState read_pointer();
void set_pointer_position(int x, int y);
void set_pointer_x_range(int min, int max);
void set_pointer_y_range(int min, int max);

// Host side: the physical mouse moved or its buttons changed. Positions are clamped.
void mouse_host_move(int x, int y);
void mouse_host_buttons(std::uint16_t buttons);
