#pragma once
// The picture of a window host: where the 640 x 350 screen goes in a window,
// and the screen turned into 32-bit pixels at that size, nearest neighbour,
// with the mouse pointer drawn over it. No SDL here, so it can be measured alone.
#include <cstddef>
#include <cstdint>

#include "platform/devices/display.h"

namespace pixolant {

struct PictureRect {
    int x, y, width, height;
};

// Height of the picture at scale 1: square pixels, or the 4:3 shape of a 350-line monitor.
int picture_unit_height(bool aspect);
// The largest whole scale whose picture fits the area; at least 1.
int fitting_scale(int area_width, int area_height, bool aspect);
// The picture centred in a window: the largest whole scale that fits, or, in a
// window smaller than scale 1, the largest picture of the same shape.
PictureRect fit_picture(int window_width, int window_height, bool aspect);

// The 16 colours as 0x00RRGGBB.
void ega_colours_xrgb(std::uint32_t colours[16]);

// The screen into `out` (width x height pixels, rows `pitch` pixels apart).
void convert_frame(const EgaColour (&pixels)[screen_height][screen_width],
                   const std::uint32_t colours[16], std::uint32_t* out, std::size_t pitch,
                   int width, int height);

// The arrow pointer with its tip on screen pixel (x, y), scaled like the picture.
void draw_pointer(int x, int y, std::uint32_t outline, std::uint32_t fill, std::uint32_t* out,
                  std::size_t pitch, int width, int height);

// A window position to the screen pixel under it, held to the screen.
void window_to_screen(const PictureRect& picture, int window_x, int window_y, int& x, int& y);
// The window position at the centre of a screen pixel.
void screen_to_window(const PictureRect& picture, int x, int y, int& window_x, int& window_y);

} // namespace pixolant
