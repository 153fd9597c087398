#pragma once
// What the editor screen shows, read back from the framebuffer: texts at
// print_at positions, grid cells, preview pixels, indicators and cursor lines.
#include "document/icon.h"

using namespace pixolant;

// A pixel in the middle of palette box k.
inline constexpr int palette_x = 340;
int palette_y(int colour);

bool status_border_shown(); // the status line's border, no message on it

// Every pixel of grid cell (column, row) and its preview pixel show the value
// (a masked one in its pattern, and over the preview's backdrop).
bool cell_shows(int column, int row, PixelValue value);
bool grid_shows_icon();                            // every cell as test_picture() has it
bool indicator_shows(int which, PixelValue value); // which 1: color1, else color2

// Vertical grid line k read above the grid, horizontal line k left of it.
EgaColour vertical_line_colour(int k);
EgaColour horizontal_line_colour(int k);
// The lines bordering (column, row) are light grey and every other line dark grey.
bool cursor_lines_show(int column, int row);
bool no_cursor_lines();
