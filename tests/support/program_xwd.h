#pragma once
// Reads a window dump in the X window dump format (what `xwd` writes) as
// 0xRRGGBB pixels, rows top first.
#include <cstdint>
#include <string>
#include <vector>

namespace program_test {

struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
};

// Empty picture (width 0) when the file is no true-colour window dump.
WindowPicture read_xwd(const std::string& path);

} // namespace program_test
