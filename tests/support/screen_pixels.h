#pragma once
// Reading the emulated screen back in tests: texts decoded cell by cell against
// the font, rectangles checked for their colours, and palette PNGs whose indices
// are the colour numbers (as screenshots are written).
#include <cstdint>
#include <string>
#include <vector>

namespace screen_test {

// The characters shown at row 1..25, column 1..80 in `colour` on black; a cell
// that shows no character in that colour reads as '?'. Only the top `glyph_rows`
// pixel rows of each cell are compared, for cells whose bottom row a line crosses.
std::string text_at(int row, int column, int length, std::uint8_t colour, int glyph_rows = 14);

// A copy of the whole framebuffer, to compare screens before and after.
std::vector<std::uint8_t> screen_copy();
// Pixels in which the screen differs from the copy.
int pixels_changed_since(const std::vector<std::uint8_t>& copy);

// Pixels in the rectangle (inclusive corners) that differ from `colour`.
int pixels_not(int left, int top, int right, int bottom, std::uint8_t colour);

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices; // rows top first, one byte a pixel
};

// Width 0 when the file is missing or not an 8-bit palette PNG.
IndexedPicture read_indexed_png(const std::string& path);

} // namespace screen_test
