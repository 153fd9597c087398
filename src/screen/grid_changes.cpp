/*
 * Brings the edit grid up to date after a change without repainting all of it. One function
 * compares two pictures pixel by pixel and repaints the cells that differ; the other redraws the
 * two centre lines in layers. Both hide an installed pointer once around all their drawing.
 */
#include "screen/grid_changes.h"

#include "platform/devices/mouse.h"
#include "screen/grid.h"

namespace pixolant {

namespace {

constexpr EgaColour mirror_line_colour = 11;

} // namespace

void paint_changed_cells(const IconImage& picture, const IconImage& before) {
    if (mouse_installed()) hide_pointer();
    for (int row = 0; row < picture.side; ++row) {
        for (int column = 0; column < picture.side; ++column) {
            const PixelValue now = pixel_at(picture, column, row);
            if (now != pixel_at(before, column, row)) paint_cell(picture.side, column, row, 0, now);
        }
    }
    show_hot_spot(picture);
    if (mouse_installed()) show_pointer();
}

void show_mirror_axes(int side, MirrorMode mode) {
    // Blocks are 9, 18 and 6 screen pixels wide at sides 32, 16 and 48, so 16 * 9, 8 * 18 and 24 *
    // 6 all come to 144.
    const int centre_line = side / 2; // the same screen line at every side
    if (mouse_installed()) hide_pointer();
    draw_vertical_pixel_line(side, centre_line, grid_line_colour);
    draw_horizontal_pixel_line(side, centre_line, grid_line_colour);
    if (!mouse_installed())
        draw_pixel_cursor(side, editor.cursor_column, editor.cursor_row, cursor_line_colour);
    if (mirrors_left_right(mode)) draw_vertical_pixel_line(side, centre_line, mirror_line_colour);
    if (mirrors_top_bottom(mode)) draw_horizontal_pixel_line(side, centre_line, mirror_line_colour);
    if (mouse_installed()) show_pointer();
}

} // namespace pixolant
