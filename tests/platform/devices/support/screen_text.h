#pragma once
// Reading text back from a screen of colour numbers, the live framebuffer or a
// screenshot read back from PNG, by matching character cells against the font
// itself: a fault in the display's own drawing cannot hide itself. Rows 1..25
// and columns 1..80, as print_at counts them.
#include <cstdint>
#include <span>
#include <string>

#include "platform/devices/display.h"

using namespace pixolant;

// A whole screen, screen_width x screen_height colour numbers, rows top first.
using ScreenPixels = std::span<const std::uint8_t>;
ScreenPixels live_screen(); // display.pixels

// The cell shows `ch` in `colour` on black, every pixel XORed with `xor_mask`
// where the block cursor lies on it. Only the top `glyph_rows` pixel rows are
// compared, for cells whose bottom row a line crosses.
bool character_shows(ScreenPixels screen, int row, int column, std::uint8_t ch, std::uint8_t colour,
                     std::uint8_t xor_mask = 0, int glyph_rows = char_cell_height);
bool character_shows(int row, int column, std::uint8_t ch, std::uint8_t colour,
                     std::uint8_t xor_mask = 0);

// Every character of `text` shown from (row, column) on, in `colour` on black.
// A screen of the wrong size (a screenshot that could not be read) shows nothing.
bool text_shows(ScreenPixels screen, int row, int column, int colour, const std::string& text);
bool text_shows(int row, int column, int colour, const std::string& text);

// The characters shown in `length` cells from (row, column) on, in `colour` on
// black; a cell that shows no character in that colour reads as '?'.
std::string text_at(int row, int column, int length, std::uint8_t colour,
                    int glyph_rows = char_cell_height);
