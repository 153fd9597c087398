/*
 * Places the 640 x 350 screen in a window and paints it there. fit_picture yields the rectangle
 * that the two position functions convert through, while convert_frame fills the pixels and
 * draw_pointer paints over them. Both drawing steps need the same output, pitch and size, and the
 * pointer must come second or the frame would cover it. No state is kept between calls.
 */
#include "platform/hosts/window_frame.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/devices/ega_palette.h"

namespace pixolant {

/* Scaling is nearest neighbour throughout: window pixel i of n shows screen
   pixel i * 640 / n (or i * 350 / n), so whole scales give equal blocks. Each
   screen row is converted once and copied to the further window rows it covers. */

namespace {

constexpr int aspect_unit_height = 480;

// The arrow of the PC mouse driver: X outline, o fill, tip at the top left.
const char* const arrow[] = {
    "X          ", "XX         ", "XoX        ", "XooX       ", "XoooX      ", "XooooX     ",
    "XoooooX    ", "XooooooX   ", "XoooooooX  ", "XooooooooX ", "XoooooXXXXX", "XooXooX    ",
    "XoX XooX   ", "XX  XooX   ", "X    XooX  ", "     XooX  ", "      XX   ",
};

// First window pixel of screen pixel `i` along an axis of `screen` pixels shown as `size`.
int window_start(int i, int screen, int size) {
    // Rounds up, to invert the x * screen / size mapping of the conversion: at 640 shown as 1000,
    // screen pixel 1 starts at 1639 / 640 = 2, and window pixel 2 maps back to 1280 / 1000 = 1.
    // For i equal to screen the result is size, the end of the axis.
    return (i * size + screen - 1) / screen;
}

void convert_row(const EgaColour* row, const std::uint32_t colours[16], std::uint32_t* out,
                 int width) {
    // At a whole scale each colour is simply repeated, which gives the same pixels as the division
    // below without dividing for each one.
    if (width % screen_width == 0) {
        int scale = width / screen_width;
        for (int x = 0; x < screen_width; ++x) {
            std::uint32_t colour = colours[row[x] & 15];
            for (int k = 0; k < scale; ++k) *out++ = colour;
        }
        return;
    }
    for (int x = 0; x < width; ++x) out[x] = colours[row[(x * screen_width) / width] & 15];
}

} // namespace

int picture_unit_height(bool aspect) {
    return aspect ? aspect_unit_height : screen_height;
}

int fitting_scale(int area_width, int area_height, bool aspect) {
    // The tighter axis decides: 1920 x 1040 with aspect gives min(3, 2) = 2. An area too small for
    // scale 1 still gets 1, so the picture may then exceed it.
    int scale = std::min(area_width / screen_width, area_height / picture_unit_height(aspect));
    return std::max(scale, 1);
}

PictureRect fit_picture(int window_width, int window_height, bool aspect) {
    int unit_height = picture_unit_height(aspect);
    int scale = std::min(window_width / screen_width, window_height / unit_height);
    int width, height;
    if (scale >= 1) {
        width = screen_width * scale;
        height = unit_height * scale;
    } else if (window_width * unit_height <= window_height * screen_width) {
        // The cross-multiplied test found the width to be the tighter side: 320 x 300 with aspect
        // gives 320 x 240, placed at (0, 30). The minimum of 1 keeps later divisions by the
        // picture's size valid.
        width = std::max(window_width, 1);
        height = std::max(window_width * unit_height / screen_width, 1);
    } else {
        height = std::max(window_height, 1);
        width = std::max(window_height * screen_width / unit_height, 1);
    }
    return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

void ega_colours_xrgb(std::uint32_t colours[16]) {
    for (int i = 0; i < 16; ++i)
        colours[i] = std::uint32_t(ega_palette[i].red) << 16 |
                     std::uint32_t(ega_palette[i].green) << 8 | ega_palette[i].blue;
}

void convert_frame(const EgaColour (&pixels)[screen_height][screen_width],
                   const std::uint32_t colours[16], std::uint32_t* out, std::size_t pitch,
                   int width, int height) {
    // No source row is -1, so the first row is converted and previous is set before any copy reads
    // it.
    int converted_row = -1;
    const std::uint32_t* previous = nullptr;
    for (int y = 0; y < height; ++y) {
        int source_row = (y * screen_height) / height;
        std::uint32_t* target = out + std::size_t(y) * pitch;
        // Source rows never go backwards, so comparing with the last one is enough: at height 700,
        // rows 0 and 1 both show screen row 0, and the second is copied.
        if (source_row == converted_row) {
            std::memcpy(target, previous, std::size_t(width) * sizeof *target);
        } else {
            convert_row(pixels[source_row], colours, target, width);
            converted_row = source_row;
        }
        previous = target;
    }
}

void draw_pointer(int x, int y, std::uint32_t outline, std::uint32_t fill, std::uint32_t* out,
                  std::size_t pitch, int width, int height) {
    for (int row = 0; row < int(std::size(arrow)); ++row) {
        int sy = y + row;
        if (sy < 0 || sy >= screen_height) continue;
        // The block ends where the next screen pixel starts, so it matches the converted frame. In
        // a shrunken picture top may equal bottom, and that row draws nothing.
        int top = window_start(sy, screen_height, height);
        int bottom = window_start(sy + 1, screen_height, height);
        for (int column = 0; arrow[row][column]; ++column) {
            char cell = arrow[row][column];
            int sx = x + column;
            if (cell == ' ' || sx < 0 || sx >= screen_width) continue;
            std::uint32_t colour = cell == 'X' ? outline : fill;
            int left = window_start(sx, screen_width, width);
            int right = window_start(sx + 1, screen_width, width);
            for (int wy = top; wy < bottom; ++wy)
                std::fill(out + std::size_t(wy) * pitch + std::size_t(left),
                          out + std::size_t(wy) * pitch + std::size_t(right), colour);
        }
    }
}

void window_to_screen(const PictureRect& picture, int window_x, int window_y, int& x, int& y) {
    // A position in the border is held to the nearest picture edge; the upper bound of width - 1
    // keeps x at 639 or less.
    int px = std::clamp(window_x - picture.x, 0, picture.width - 1);
    int py = std::clamp(window_y - picture.y, 0, picture.height - 1);
    x = px * screen_width / picture.width;
    y = py * screen_height / picture.height;
}

void screen_to_window(const PictureRect& picture, int x, int y, int& window_x, int& window_y) {
    // The doubled terms add half a pixel in whole numbers: at width 1280, x = 10 gives 21 * 1280 /
    // 1280 = 21, which window_to_screen turns back into 10.
    window_x = picture.x + (2 * x + 1) * picture.width / (2 * screen_width);
    window_y = picture.y + (2 * y + 1) * picture.height / (2 * screen_height);
}

} // namespace pixolant
