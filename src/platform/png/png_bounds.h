#pragma once
// Bounds on the work a PNG can ask of the reader, checked over the bytes
// before libpng sees them: at most `png_chunk_limit` chunks, and image data
// that inflates to no more than the picture's size plus `png_surplus_limit`
// bytes. libpng would otherwise inflate whatever follows the last row to the
// end, so a few megabytes of zlib could keep it busy for a minute.
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t png_chunk_limit = 16384;
inline constexpr std::size_t png_surplus_limit = 4096;

// Null when the PNG keeps within the bounds, or has a fault libpng reports
// itself (a bad header, a broken stream); else what it exceeds. A picture of
// more than `pixel_limit` pixels is left to libpng, which refuses it before
// its image data.
const char* png_bounds_exceeded(const std::uint8_t* bytes, std::size_t count, std::size_t pixel_limit);
