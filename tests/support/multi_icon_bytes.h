#pragma once
// Icon files of several images, composed from the published layout: a
// directory whose entries tell the truth about each image, which tests then
// alter field by field.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace icon_test {

using Bytes = std::vector<std::uint8_t>;

// A bitmap image (header, palette, pixel rows, mask rows) of `side` x `side`
// pixels and `bit_count` bits; pixels and mask follow `seed` in no simple order.
Bytes bitmap_image(int side, int bit_count, unsigned seed);
// The PNG signature and an IHDR of `side` x `side` RGBA, and some bytes after:
// enough for a reader that looks at the header, no picture.
Bytes png_image_stub(int side);

// A black and white 1-bit bitmap of `side` (palette black, then white), every
// pixel black and opaque: rows of colour bits, then of mask bits, from
// black_white_colour_rows on, bottom row first, (side + 31) / 32 * 4 bytes a row.
inline constexpr std::size_t black_white_colour_rows = 40 + 8;
Bytes black_white_image(int side);

// A 16 x 16 1-bit bitmap, palette black then white, its rows of 2 bytes
// padded with 0xA5 to 4; its bottom row starts with the four states (XOR,
// AND): (0,0) (1,0) (0,1) (1,1), all else (0,0). And a cursor file of it
// alone, hot spot 5,3.
Bytes four_state_cursor_image();
Bytes four_state_cursor();

// The directory and the images in order, `gap` bytes of 0xEE before each
// image and `trailing` after the last.
Bytes multi_icon_file(const std::vector<Bytes>& images, std::size_t gap = 0, std::size_t trailing = 0);

// Little-endian field writes and reads.
void put_le(Bytes& file, std::size_t offset, std::size_t size, std::uint32_t value);
std::uint32_t get_le(const Bytes& file, std::size_t offset, std::size_t size);
// Where entry `index` of the directory begins.
std::size_t entry_at(std::size_t index);

} // namespace icon_test
