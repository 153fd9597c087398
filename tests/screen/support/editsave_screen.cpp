/*
 * Reads display.pixels directly, row index first, and compares it with the colours the editor
 * should have drawn. grid_shows_icon asks cell_shows about each cell of the test picture, and both
 * cursor checks sample the grid through vertical_line_colour and horizontal_line_colour. The pixel
 * checks change nothing on the display, so a test can make them between two steps of its input.
 */
#include "support/editsave_screen.h"

#include "platform/devices/display.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"
#include "support/screen_text.h"
#include "support/test_document.h"

using namespace pixolant;

int palette_y(int colour) {
    return 29 + 9 * colour;
}

bool status_border_shown() {
    return text_shows(25, 42, 6, status_border_segment);
}

bool cell_shows(int column, int row, PixelValue value) {
    // The preview has one pixel for each cell, with its corner at x 384, y 130: cell (2, 1) is
    // read at x 386, y 131.
    if (display.pixels[130 + row][384 + column] != shown_over(value, preview_backdrop)) return false;
    for (int y = 0; y < cell_size; ++y)
        for (int x = 0; x < cell_size; ++x)
            if (display.pixels[cell_top(row) + y][cell_left(column) + x] !=
                pattern_colour(value, x, y, cell_size, cell_size))
                return false;
    return true;
}

bool grid_shows_icon() {
    const IconImage& picture = test_picture();
    for (int row = 0; row < icon_size; ++row)
        for (int column = 0; column < icon_size; ++column)
            if (!cell_shows(column, row, pixel_at(picture, column, row))) return false;
    return true;
}

bool indicator_shows(int which, PixelValue value) {
    const int top = which == 1 ? 38 : 94;
    for (int y = 0; y < indicator_height; ++y)
        for (int x = 0; x < indicator_width; ++x)
            if (display.pixels[top + y][384 + x] != pattern_colour(value, x, y, indicator_width, indicator_height))
                return false;
    return true;
}

EgaColour vertical_line_colour(int k) {
    return display.pixels[10][grid_line_x(k)];
}
EgaColour horizontal_line_colour(int k) {
    return display.pixels[grid_line_y(k)][10];
}

bool cursor_lines_show(int column, int row) {
    for (int k = 0; k <= icon_size; ++k) {
        const EgaColour vertical = (k == column || k == column + 1) ? 7 : 8;
        const EgaColour horizontal = (k == row || k == row + 1) ? 7 : 8;
        if (vertical_line_colour(k) != vertical || horizontal_line_colour(k) != horizontal)
            return false;
    }
    return true;
}

bool no_cursor_lines() {
    for (int k = 0; k <= icon_size; ++k)
        if (vertical_line_colour(k) != 8 || horizontal_line_colour(k) != 8) return false;
    return true;
}
