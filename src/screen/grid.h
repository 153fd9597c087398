#pragma once
// The enlarged edit grid, the actual-size preview, the colour indicators and the
// whole-icon operations whose visible effect is a redraw of the grid.
// The operations write `display` and `mouse`: they draw, and hide the pointer while
// they do.
#include <cstdint>

#include "document/icon.h"

namespace pixolant {

// The grid's geometry, defined here once for the drawing, the edit mode's
// pointer and whatever reads the screen back. Cell (column, row) is the 8 x 8
// block from (cell_left(column), cell_top(row)); grid line k runs one pixel
// before cell k. Columns and rows beyond 31 go on at the same pitch, over the
// palette strip and the band below the grid.
inline constexpr int cell_pitch = 9;
inline constexpr int cell_size = 8;
// The lines between the cells, and the cursor's two lines over them.
inline constexpr EgaColour grid_line_colour = 8;
inline constexpr EgaColour cursor_line_colour = 7;
constexpr int cell_left(int column) {
    return 25 + cell_pitch * column;
}
constexpr int cell_top(int row) {
    return 17 + cell_pitch * row;
}
constexpr int grid_line_x(int k) {
    return cell_left(k) - 1;
}
constexpr int grid_line_y(int k) {
    return cell_top(k) - 1;
}
// The pixel the pointer stands on over a cell.
constexpr int cell_middle_x(int column) {
    return cell_left(column) + cell_size / 2;
}
constexpr int cell_middle_y(int row) {
    return cell_top(row) + cell_size / 2;
}
// The cell under a pixel.
constexpr int column_at(int x) {
    return (x - cell_left(0)) / cell_pitch;
}
constexpr int row_at(int y) {
    return (y - cell_top(0)) / cell_pitch;
}

// With --transparency the preview shows the icon over this colour, as a
// desktop would: 3 (cyan) at program start.
extern EgaColour preview_backdrop;
inline constexpr EgaColour first_preview_backdrop = 3;

// The colour that pixel (x, y) of an area of width x height showing `value`
// has: an opaque value is solid; the screen ink a checker of two greys, the
// inverse ink one of black and white, in squares of two pixels; any other
// masked value its colour with the inverse checker in the middle half.
EgaColour pattern_colour(PixelValue value, int x, int y, int width, int height);

// A picture of `side` pixels fills the grid's area of 32 x 32 cells: each
// pixel a block of pixel_pitch(side) screen pixels along each side, the last
// of them the line after it (9 at 32, a cell; 18 at 16, 2 x 2 cells with the
// grid lines inside them; 6 at 48, the grid's lines drawn at that pitch while
// it is shown). The preview shows it at actual size, centred on the middle of
// the 32 x 32 area (a 48 x 48 one reaching 8 pixels into the grey around it).
int pixel_pitch(int side);
// The pixel of a picture of `side` under a point of the grid (the line after
// a block belongs to it), and where the pointer stands over a pixel.
int pixel_column_at(int side, int x);
int pixel_row_at(int side, int y);
int pixel_middle_x(int side, int column);
int pixel_middle_y(int side, int row);
// The line before pixel k of a picture of `side` (0..side), full length.
void draw_vertical_pixel_line(int side, int k, EgaColour colour);
void draw_horizontal_pixel_line(int side, int k, EgaColour colour);

// A masked value draws its pattern (grid and indicator) and shows over
// preview_backdrop (preview); an opaque one draws exactly as without it.
// Column and row count the pixels of a picture of `side`.
void paint_cell(int side, int column, int row, std::int16_t hide_flag, PixelValue colour);
// The hot spot that show_icon took from the picture is marked on its block
// whenever that is painted. This marks the picture's hot spot instead,
// repainting the block it leaves and the one it comes to.
void show_hot_spot(const IconImage& picture);
// The cursor on a pixel of the picture: the lines around its block
// (draw_cursor_lines where a pixel is a cell).
void draw_pixel_cursor(int side, int column, int row, EgaColour colour);
// Every preview pixel again, after preview_backdrop changed.
void show_preview(const IconImage& picture);
void draw_cursor_lines(int column, int row, EgaColour colour);
// Grid line k (0..32) alone, full length.
void draw_vertical_grid_line(int k, EgaColour colour);
void draw_horizontal_grid_line(int k, EgaColour colour);
// The lines of the cell grid, as the fixed screen has them.
void draw_grid_lines();
// The lines a picture of `side` is shown on: the cell grid, or the 48 x 48
// picture's own; the lines of the other grid wiped where they reach beyond
// the grid (inside it the picture's blocks cover them).
void draw_grid_lines_for(int side);
// The band between the top of text row 2 and grid line 0, which text printed
// on row 2 over the grid reaches into, as set_up_screen draws it: black but
// for the ends of the vertical grid lines.
void clear_band_above_grid();
void draw_colour_indicator(PixelValue colour, int which);
inline constexpr int indicator_width = 32;
inline constexpr int indicator_height = 16;
// A rectangle's outline in the drawing colour, corner to corner and back.
void draw_outline(int left, int top, int right, int bottom);
// Repaints the whole picture (and the preview's area around a smaller one),
// its hot spot marked; color1 ends as the bottom-right pixel.
// writes: editor.color1
void show_icon(const IconImage& picture);
// Every pixel `colour`, the grid and preview repainted, color1 `colour`, the
// cursor at (0, 0); mode B (the browser's canvas) draws no cursor lines.
// writes: editor.color1, editor.cursor_column, editor.cursor_row
void flood_icon(IconImage& picture, PixelValue colour, char mode);
void change_all(IconImage& picture, PixelValue from, PixelValue to);

} // namespace pixolant
