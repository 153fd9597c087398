#pragma once
// Reading the emulated screen back in tests: rectangles checked for their
// colours, and palette PNGs whose indices are the colour numbers (as screenshots
// are written). Texts: see screen_text.h.
#include <cstdint>
#include <string>
#include <vector>

namespace screen_test {

// A copy of the whole framebuffer, to compare screens before and after.
std::vector<std::uint8_t> screen_copy();
// Pixels in which the screen differs from the copy.
int pixels_changed_since(const std::vector<std::uint8_t>& copy);

// Pixels in the rectangle (inclusive corners) that differ from `colour`.
int pixels_not(int left, int top, int right, int bottom, std::uint8_t colour);

struct PaletteEntry {
    std::uint8_t red, green, blue;
};

struct PalettePicture {
    int width = 0;
    int height = 0;
    std::vector<PaletteEntry> palette;
    std::vector<std::uint8_t> indices; // rows top first, one byte a pixel
};

// Width 0 when the file is missing or not a non-interlaced palette PNG.
PalettePicture read_palette_png(const std::string& path);
// The framebuffer as such a PNG (as a screenshot has it), for writing a golden
// picture anew.
bool write_screen_png(const std::string& path);

} // namespace screen_test
