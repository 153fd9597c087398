#pragma once
// Small PNG files for the tests that exchange icons with other tools.
#include <cstdint>
#include <string>
#include <vector>

namespace icon_test {

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows top first, four bytes a pixel
};

// Empty picture (width 0) when the file can't be read as a PNG.
RgbaPicture read_png(const std::string& path);
RgbaPicture read_png_bytes(const std::vector<std::uint8_t>& png);
bool write_png(const std::string& path, const RgbaPicture& picture);

// How a PNG stores its samples, for pictures written in every kind libpng
// knows; grey kinds take the red channel.
struct PngKind {
    const char* name;
    int colour_type; // PNG_COLOR_TYPE_*
    int bit_depth;   // 8 or 16
    bool interlaced;
};
// Written with libpng's own low-level calls; empty when it failed.
std::vector<std::uint8_t> png_of_kind(const RgbaPicture& picture, const PngKind& kind);
// A 16-bit RGBA PNG of `rgba` (four samples a pixel, rows top first).
std::vector<std::uint8_t> png_of_16_bit_rgba(int width, int height, const std::vector<std::uint16_t>& rgba);

} // namespace icon_test
