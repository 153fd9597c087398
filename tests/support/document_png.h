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
bool write_png(const std::string& path, const RgbaPicture& picture);

} // namespace icon_test
