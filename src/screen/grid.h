#pragma once
// The enlarged edit grid, the actual-size preview, the colour indicators and the
// whole-icon operations whose visible effect is a redraw of the grid.
#include <cstdint>

#include "document/icon.h"

void paint_cell(int column, int row, std::int16_t hide_flag, EgaColour colour);
void draw_cursor_lines(int column, int row, EgaColour colour);
// Grid line k (0..32) alone, full length.
void draw_vertical_grid_line(int k, EgaColour colour);
void draw_horizontal_grid_line(int k, EgaColour colour);
void draw_grid_lines();
void draw_colour_indicator(EgaColour colour, int which);
// A rectangle's outline in the drawing colour, corner to corner and back.
void draw_outline(int left, int top, int right, int bottom);
// Repaints the whole picture; color1 ends as the bottom-right pixel.
// writes: editor.color1
void show_icon();
void flood_icon(EgaColour colour, char mode);
void change_all(EgaColour from, EgaColour to);
