// The display state, the video modes and the single-pixel operations.
//
// Drawing works in whatever mode is set: the framebuffer is the screen, and a
// host shows it whenever `display.generation` moves. Every operation clips to
// the screen, so callers may pass any coordinates.
#include "platform/devices/display.h"

#include <cstring>

#include "platform/devices/host.h"

namespace pixolant {

Display display;

namespace {

bool on_screen(int x, int y) {
    return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
}

void blank_screen() {
    std::memset(display.pixels, 0, sizeof display.pixels);
    ++display.generation;
}

} // namespace

void reset_display(AdapterKind adapter, bool mode16_works) {
    blank_screen();
    display.adapter = adapter;
    display.mode16_works = mode16_works;
    display.mode = text_mode;
    display.colour = 0;
    display.x = display.y = 0;
    display.text_colour = 0;
    display.text_row = display.text_column = 1;
    display.cursor_row = display.cursor_column = 0;
    display.beeps = 0;
}

VideoConfig get_video_config() {
    return {display.adapter, display.mode};
}

void set_video_mode(int mode) {
    if (mode == graphics_mode) {
        if (display.adapter == AdapterKind::Other || !display.mode16_works) return;
    } else if (mode != text_mode) {
        return;
    }
    display.mode = mode;
    display.cursor_row = display.cursor_column = 0;
    blank_screen();
}

void restore_video_mode() {
    host().before_mode_restore();
    display.mode = text_mode;
    display.cursor_row = display.cursor_column = 0;
    blank_screen();
}

void clear_screen() {
    blank_screen();
}

void set_colour(EgaColour colour) {
    display.colour = colour & 0x0F;
}

void set_pixel(int x, int y) {
    if (!on_screen(x, y)) return;
    display.pixels[y][x] = display.colour;
    ++display.generation;
}

EgaColour get_pixel(int x, int y) {
    return on_screen(x, y) ? display.pixels[y][x] : 0;
}

} // namespace pixolant
