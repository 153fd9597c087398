#pragma once
// The fixed layout of the 766-byte icon file: its size, where its parts
// begin, the header and palette tail every written file has, and the map
// type of its palettes. Below the codec, so that the palette matching and the
// header fields can use it without the codec.
#include <array>
#include <cstddef>
#include <cstdint>

namespace pixolant {

inline constexpr std::size_t icon_file_size = 766;
inline constexpr std::size_t icon_read_limit = 767; // one byte more tells a longer file
// Where the parts of the file begin.
inline constexpr std::size_t palette_offset = 62; // 16 entries of blue, green, red, reserved
inline constexpr std::size_t image_offset = 126;  // 4 bits a pixel, bottom row first
inline constexpr std::size_t mask_offset = 638;   // 1 bit a pixel, bottom row first

using ColourMap = std::array<std::uint16_t, 16>;   // file palette index -> colour
using IconFileBytes = std::array<std::uint8_t, icon_file_size>;

extern const std::uint8_t IconFileHeader[68];
extern const std::uint8_t PaletteTail[26];

} // namespace pixolant
