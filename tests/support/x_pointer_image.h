#pragma once
// The pointer the X display in DISPLAY shows now, read back through XFIXES,
// for the window tests.
#include <cstdint>
#include <optional>
#include <vector>

struct XPointerImage {
    int width, height, hot_x, hot_y;
    std::vector<std::uint32_t> argb; // rows top first, 0xAARRGGBB premultiplied
};

// Nothing where it cannot be read: built without libXfixes, no display, or
// a display without the extension.
std::optional<XPointerImage> x_pointer_image();
