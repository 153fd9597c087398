#pragma once
// A picture pointer (host.h) as the 32-bit image a desktop's colour pointer
// takes. No SDL here, so it can be checked without a display.
#include <cstdint>
#include <vector>

#include "platform/devices/host.h"

namespace pixolant {

struct PointerImage {
    int width, height;
    int hot_x, hot_y;                // inside the image
    std::vector<std::uint32_t> argb; // 0xAARRGGBB, rows top first; alpha 0 or 255 only
};

// Each picture pixel a block of scale x scale (at least 1); the hot spot,
// held inside the picture, at the middle of its block.
PointerImage pointer_image(const PointerPicture& picture, int scale);

// The ARGB a picture pixel shows at (x, y) of the picture.
std::uint32_t pointer_pixel_argb(std::uint8_t value, int x, int y);

// Whether screen pixel (x, y) lies in the picture's area, edges included.
bool in_pointer_area(const PointerPicture& picture, int x, int y);

} // namespace pixolant
