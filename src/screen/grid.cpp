// The enlarged grid: cell (c, r) is the 8 x 8 block at x 25+9c, y 17+9r, framed by
// grid lines at x 24+9k and y 16+9k that reach a little beyond the grid on every
// side. The preview shows the same picture at actual size at (384, 130).
// A 48 x 48 picture brings its own lines at a pitch of 6 and a preview that
// reaches into the icon box's grey; both are put back when a picture of
// another side is shown, so the screen holds nothing of it afterwards.
//
// The mouse pointer may stand over the grid, so every drawing there happens with
// the pointer hidden; hide and show nest, which lets these operations run while a
// caller already keeps the pointer hidden. The preview and the indicators lie
// outside the pointer's range and are drawn without touching it.
#include "screen/grid.h"

#include <algorithm>
#include <optional>

#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/devices/mouse.h"
#include "screen/screen_layout.h"

namespace pixolant {

namespace {

constexpr int vertical_line_top = 8;
constexpr int vertical_line_bottom = 312;
constexpr int horizontal_line_left = 7;
constexpr int horizontal_line_right = 329;
constexpr int bottom_line = grid_line_y(icon_size);

constexpr int preview_left = 384;
constexpr int preview_top = 130;

constexpr int indicator_left = 384;
constexpr int color1_indicator_top = 38;
constexpr int color2_indicator_top = 94;

// What the screen shows now: the side whose lines are drawn (icon_size for
// the cell grid) and the side of the preview drawn last.
int lines_side = icon_size;
int preview_side = icon_size;
// The hot spot of the picture shown, marked on its block.
std::optional<HotSpot> marked_hot_spot;

void draw_line(int x0, int y0, int x1, int y1) {
    move_to(x0, y0);
    line_to(x1, y1);
}

// The area pixel by pixel in the pattern of a masked value.
void draw_pattern(PixelValue value, int left, int top, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            set_colour(pattern_colour(value, x, y, width, height));
            set_pixel(left + x, top + y);
        }
}

// A smaller picture stands in the middle of the preview.
int preview_margin(int side) {
    return (icon_size - side) / 2;
}

void set_preview_pixel(int side, int column, int row, PixelValue value) {
    set_colour(shown_over(value, preview_backdrop));
    set_pixel(preview_left + preview_margin(side) + column, preview_top + preview_margin(side) + row);
}

// The side whose lines a picture of `side` is shown on: a picture whose
// blocks are whole cells keeps the cell grid.
int lines_side_of(int side) {
    return pixel_pitch(side) % cell_pitch == 0 ? icon_size : side;
}

// The pixels of the grid a picture pixel covers: a block as wide as its
// pitch less the line after it; a block over several cells covers the grid
// lines inside it.
int block_left(int side, int column) {
    return cell_left(0) + pixel_pitch(side) * column;
}
int block_top(int side, int row) {
    return cell_top(0) + pixel_pitch(side) * row;
}
int block_size(int side) {
    return pixel_pitch(side) - 1;
}

// A masked flood, or any flood of a picture not drawn cell for pixel: each
// column's pixels one by one, right to left.
void flood_pixel_by_pixel(IconImage& picture, PixelValue value) {
    const int side = picture.side;
    const int size = block_size(side);
    for (int column = side - 1; column >= 0; --column) {
        for (int row = 0; row < side; ++row) {
            set_preview_pixel(side, column, row, value);
            const int left = block_left(side, column);
            const int top = block_top(side, row);
            if (is_masked(value)) {
                draw_pattern(value, left, top, size, size);
            } else {
                set_colour(value);
                for (int i = 0; i < size; ++i) draw_line(left + i, top, left + i, top + size - 1);
            }
            mark_pixel(picture, column, row, value);
        }
    }
}

bool is_marked_cell(int side, int column, int row) {
    return marked_hot_spot && marked_hot_spot->x == column && marked_hot_spot->y == row && column < side && row < side;
}

// The hot spot's mark: a ring just inside the block's edge, the pixel's
// colour showing inside it and around it; light red, light cyan over the
// reds and magentas it would vanish into.
void draw_hot_spot_ring(int side, int column, int row, PixelValue value) {
    const int size = block_size(side);
    const int inset = std::max(1, size / 8);
    const int left = block_left(side, column) + inset;
    const int top = block_top(side, row) + inset;
    const int right = block_left(side, column) + size - 1 - inset;
    const int bottom = block_top(side, row) + size - 1 - inset;
    const EgaColour colour = colour_part(value);
    const bool reddish = !is_masked(value) && (colour == 4 || colour == 5 || colour == 12 || colour == 13);
    set_colour(reddish ? 11 : 12);
    draw_line(left, top, right, top);
    draw_line(right, top, right, bottom);
    draw_line(right, bottom, left, bottom);
    draw_line(left, bottom, left, top);
}

void draw_vertical_line_at(int x, EgaColour colour) {
    set_colour(colour);
    draw_line(x, vertical_line_top, x, vertical_line_bottom);
}

void draw_horizontal_line_at(int y, EgaColour colour) {
    set_colour(colour);
    draw_line(horizontal_line_left, y, horizontal_line_right, y);
}

void fill_rectangle(int left, int top, int right, int bottom, EgaColour colour) {
    set_colour(colour);
    for (int y = top; y <= bottom; ++y) draw_line(left, y, right, y);
}

// The preview's area around a smaller picture, black; the grey of the icon
// box back where a larger picture's preview was.
void clear_preview_margin(int side) {
    if (preview_side > icon_size && side <= icon_size) {
        const int margin = preview_margin(preview_side);
        fill_rectangle(preview_left + margin, preview_top + margin, preview_left + icon_size - 1 - margin,
                  preview_top + icon_size - 1 - margin, box_colour);
    }
    preview_side = side;
    if (preview_margin(side) <= 0) return;
    set_colour(0);
    for (int y = 0; y < icon_size; ++y) draw_line(preview_left, preview_top + y, preview_left + icon_size - 1, preview_top + y);
}

} // namespace

EgaColour preview_backdrop = first_preview_backdrop;

EgaColour pattern_colour(PixelValue value, int x, int y, int width, int height) {
    if (!is_masked(value)) return colour_part(value);
    const bool dark_square = (x / 2 + y / 2) % 2 != 0;
    if (value == screen_ink) return dark_square ? 8 : 7;
    const bool in_middle = x >= width / 4 && x < width - width / 4 && y >= height / 4 && y < height - height / 4;
    if (value == inverse_ink || in_middle) return dark_square ? 0 : 15;
    return colour_part(value);
}

int pixel_pitch(int side) {
    return cell_pitch * icon_size / side;
}

int pixel_column_at(int side, int x) {
    return (x - cell_left(0)) / pixel_pitch(side);
}

int pixel_row_at(int side, int y) {
    return (y - cell_top(0)) / pixel_pitch(side);
}

// In a block larger than a cell, the middle of its first cell.
int pixel_middle_x(int side, int column) {
    return block_left(side, column) + std::min(cell_size, block_size(side)) / 2;
}

int pixel_middle_y(int side, int row) {
    return block_top(side, row) + std::min(cell_size, block_size(side)) / 2;
}

void draw_vertical_pixel_line(int side, int k, EgaColour colour) {
    draw_vertical_line_at(block_left(side, k) - 1, colour);
}

void draw_horizontal_pixel_line(int side, int k, EgaColour colour) {
    draw_horizontal_line_at(block_top(side, k) - 1, colour);
}

void show_preview(const IconImage& picture) {
    for (int row = 0; row < picture.side; ++row)
        for (int column = 0; column < picture.side; ++column)
            set_preview_pixel(picture.side, column, row, pixel_at(picture, column, row));
}

void paint_cell(int side, int column, int row, std::int16_t hide_flag, PixelValue colour) {
    const int left = block_left(side, column);
    const int top = block_top(side, row);
    const int size = block_size(side);
    if (is_masked(colour)) {
        set_preview_pixel(side, column, row, colour);
        if (hide_flag == -1) hide_pointer();
        draw_pattern(colour, left, top, size, size);
    } else {
        set_colour(colour);
        set_pixel(preview_left + preview_margin(side) + column, preview_top + preview_margin(side) + row);
        if (hide_flag == -1) hide_pointer();
        for (int i = 0; i < size; ++i) draw_line(left + i, top, left + i, top + size - 1);
    }
    if (is_marked_cell(side, column, row)) draw_hot_spot_ring(side, column, row, colour);
    if (hide_flag == -1) show_pointer();
}

void show_hot_spot(const IconImage& picture) {
    if (picture.hot_spot == marked_hot_spot) return;
    const std::optional<HotSpot> was = marked_hot_spot;
    marked_hot_spot = picture.hot_spot;
    if (mouse_installed()) hide_pointer();
    if (was && inside_picture(picture, was->x, was->y))
        paint_cell(picture.side, was->x, was->y, 0, pixel_at(picture, was->x, was->y));
    if (marked_hot_spot && inside_picture(picture, marked_hot_spot->x, marked_hot_spot->y))
        paint_cell(picture.side, marked_hot_spot->x, marked_hot_spot->y, 0,
                   pixel_at(picture, marked_hot_spot->x, marked_hot_spot->y));
    if (mouse_installed()) show_pointer();
}

void draw_pixel_cursor(int side, int column, int row, EgaColour colour) {
    draw_vertical_pixel_line(side, column, colour);
    draw_vertical_pixel_line(side, column + 1, colour);
    draw_horizontal_pixel_line(side, row, colour);
    draw_horizontal_pixel_line(side, row + 1, colour);
}

void draw_cursor_lines(int column, int row, EgaColour colour) {
    draw_vertical_grid_line(column, colour);
    draw_vertical_grid_line(column + 1, colour);
    draw_horizontal_grid_line(row, colour);
    draw_horizontal_grid_line(row + 1, colour);
}

void draw_vertical_grid_line(int k, EgaColour colour) {
    draw_vertical_line_at(grid_line_x(k), colour);
}

void draw_horizontal_grid_line(int k, EgaColour colour) {
    draw_horizontal_line_at(grid_line_y(k), colour);
}

void clear_band_above_grid() {
    constexpr int band_top = char_cell_height; // the top of text row 2
    constexpr int band_bottom = grid_line_y(0) - 1;
    if (mouse_installed()) hide_pointer();
    set_colour(0);
    for (int y = band_top; y <= band_bottom; ++y) draw_line(grid_line_x(0), y, grid_line_x(icon_size), y);
    set_colour(grid_line_colour);
    for (int k = 0; k <= lines_side; ++k) {
        const int x = block_left(lines_side, k) - 1;
        draw_line(x, band_top, x, band_bottom);
    }
    if (mouse_installed()) show_pointer();
}

void draw_grid_lines() {
    lines_side = icon_size;
    for (int i = 0; i < icon_size; i += 2) draw_cursor_lines(i, i, grid_line_colour);
    draw_cursor_lines(icon_size - 1, icon_size - 1, grid_line_colour);
}

void draw_grid_lines_for(int side) {
    const int wanted = lines_side_of(side);
    if (lines_side != icon_size || wanted != icon_size) {
        // The ends of the lines beyond the grid, on every side.
        const int grid_right = grid_line_x(icon_size), grid_bottom = grid_line_y(icon_size);
        fill_rectangle(horizontal_line_left, grid_line_y(0), grid_line_x(0) - 1, grid_bottom, 0);
        fill_rectangle(grid_right + 1, grid_line_y(0), horizontal_line_right, grid_bottom, 0);
        fill_rectangle(grid_line_x(0), vertical_line_top, grid_right, grid_line_y(0) - 1, 0);
        fill_rectangle(grid_line_x(0), grid_bottom + 1, grid_right, vertical_line_bottom, 0);
    }
    if (wanted == icon_size) {
        draw_grid_lines();
        return;
    }
    lines_side = wanted;
    for (int k = 0; k <= wanted; ++k) {
        draw_vertical_pixel_line(wanted, k, grid_line_colour);
        draw_horizontal_pixel_line(wanted, k, grid_line_colour);
    }
}

void draw_colour_indicator(PixelValue colour, int which) {
    const int x = indicator_left;
    const int y = which == 1 ? color1_indicator_top : color2_indicator_top;
    if (is_masked(colour)) {
        draw_pattern(colour, x, y, indicator_width, indicator_height);
        return;
    }
    set_colour(colour);
    const int right = x + indicator_width - 1;
    const int bottom = y + indicator_height - 1;
    // An ink's pattern holds pixels of the new colour, which would stop the fill.
    if (transparency_kept())
        for (int row = y; row <= bottom; ++row) draw_line(x, row, right, row);
    draw_outline(x, y, right, bottom);
    flood_fill(x + 1, y + 1, colour);
}

void draw_outline(int left, int top, int right, int bottom) {
    move_to(left, top);
    line_to(right, top);
    line_to(right, bottom);
    line_to(left, bottom);
    line_to(left, top);
}

void flood_icon(IconImage& picture, PixelValue colour, char mode) {
    const int side = picture.side;
    const bool shows_cursor = !mouse_installed() && mode != 'B';
    if (mode == 'B') marked_hot_spot.reset(); // the browser's canvas is no picture
    if (mouse_installed()) hide_pointer();
    if (preview_side != side) clear_preview_margin(side);
    if (lines_side_of(side) != lines_side) draw_grid_lines_for(side);
    if (shows_cursor) draw_pixel_cursor(side, editor.cursor_column, editor.cursor_row, grid_line_colour);

    editor.color1 = colour;
    draw_colour_indicator(colour, 1);
    const bool cell_for_pixel = pixel_pitch(side) == cell_pitch;
    const bool by_pixel = is_masked(colour) || !cell_for_pixel;
    if (by_pixel) flood_pixel_by_pixel(picture, colour);
    for (int column = icon_size - 1; column >= 0 && !by_pixel; --column) {
        draw_line(preview_left + column, preview_top, preview_left + column,
                  preview_top + icon_size - 1);
        const int left = cell_left(column);
        for (int i = 0; i < cell_size; ++i) draw_line(left + i, cell_top(0), left + i, bottom_line);
        for (int row = 0; row < icon_size; ++row) mark_pixel(picture, column, row, colour);
    }
    editor.cursor_column = 0;
    editor.cursor_row = 0;
    if (cell_for_pixel) draw_grid_lines(); // larger blocks cover the lines inside them
    if (marked_hot_spot && inside_picture(picture, marked_hot_spot->x, marked_hot_spot->y))
        draw_hot_spot_ring(side, marked_hot_spot->x, marked_hot_spot->y, colour);

    if (mouse_installed()) show_pointer();
    if (shows_cursor) draw_pixel_cursor(side, 0, 0, cursor_line_colour);
}

void change_all(IconImage& picture, PixelValue from, PixelValue to) {
    if (mouse_installed()) hide_pointer();
    for (int row = 0; row < picture.side; ++row) {
        for (int column = 0; column < picture.side; ++column) {
            if (pixel_at(picture, column, row) != from) continue;
            paint_cell(picture.side, column, row, 0, to);
            mark_pixel(picture, column, row, to);
        }
    }
    if (mouse_installed()) show_pointer();
}

void show_icon(const IconImage& picture) {
    marked_hot_spot = picture.hot_spot;
    clear_preview_margin(picture.side);
    if (lines_side_of(picture.side) != lines_side) draw_grid_lines_for(picture.side);
    for (int row = 0; row < picture.side; ++row) {
        for (int column = 0; column < picture.side; ++column) {
            editor.color1 = pixel_at(picture, column, row);
            const auto colour = static_cast<PixelValue>(editor.color1);
            draw_colour_indicator(colour, 1);
            paint_cell(picture.side, column, row, 0, colour);
        }
    }
}

} // namespace pixolant
