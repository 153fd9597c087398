#pragma once
// The 8 x 14 code page 437 glyphs, generated at build time from the console fonts.
// Row 0 is the top; bit 7 of each byte is the leftmost pixel.
#include <cstdint>

namespace pixolant {

extern const std::uint8_t font_8x14[256][14];

} // namespace pixolant
