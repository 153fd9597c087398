#pragma once
// A 1-bit image of a cursor file whose two palette entries are black and
// white, edited in its four states: its colour bit and AND mask bit are
// exactly colour 0 and 15 and the screen and inverse inks (XOR 0 AND 0 black,
// XOR 1 AND 0 white, XOR 0 AND 1 the screen, XOR 1 AND 1 the screen inverted).
// Pure functions over byte buffers; a save rewrites the two planes' pixel bits
// alone, so the header, palette and row padding stay as read.
#include <cstddef>
#include <cstdint>

#include "document/icon.h"
#include "document/icon_directory.h"

namespace pixolant {

// One of the four values a 1-bit image holds.
constexpr bool is_onebit_state(PixelValue value) {
    return value == 0 || value == 15 || value == screen_ink || value == inverse_ink;
}

// F7 and F8 on such an image: black, white, the screen, the inverse, round
// again; any other value steps to black.
constexpr PixelValue next_onebit_state(PixelValue value) {
    return value == 0 ? PixelValue{15} : value == 15 ? screen_ink : value == screen_ink ? inverse_ink : PixelValue{0};
}

// The first pixel of `picture` that is not such a state; 0 when all are.
PixelValue first_value_outside_onebit_states(const IconImage& picture);

// True when `image` of the `count` bytes is a square 1-bit bitmap of 16, 32
// or 48 a side whose rows and mask lie in it, its palette black then white.
bool is_onebit_black_white(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image);

// False, `picture` untouched, unless the image is such a one.
bool decode_onebit_image(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                         IconImage& picture);
// Writes `picture` over the image's colour and mask bits; false, and nothing
// written, unless the image is such a one of the picture's side and every
// pixel is one of the four states.
bool encode_onebit_image(std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                         const IconImage& picture);

} // namespace pixolant
