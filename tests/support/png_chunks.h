#pragma once
// PNG files put together chunk by chunk, with correct CRCs and image data
// compressed here, for tests and fuzz targets that need a PNG of an exact
// make: any chunk order, any palette, image data that goes on past the rows.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace png_chunks {

using Bytes = std::vector<std::uint8_t>;

Bytes signature();
void append_chunk(Bytes& png, std::string_view type, const Bytes& data);
Bytes header(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colour_type,
             std::uint8_t interlaced = 0);
// Level 0 (stored) to 9 (smallest).
Bytes zlib_compress(const Bytes& data, int level = 9);

// The filtered image data (filter 0 on every row) of a picture whose pixel
// at (x, y) is `pixel(x, y)`, its `bits` low bits packed, most significant
// first, as the PNG stores them; of each of the seven passes when
// interlaced. Uncompressed.
Bytes filtered_rows(std::uint32_t width, std::uint32_t height, unsigned bits, bool interlaced,
                    const std::function<std::uint64_t(std::uint32_t, std::uint32_t)>& pixel);

// A `side` x `side` grey PNG whose image data goes on after its rows with
// `surplus_megabytes` MB of zeros: a few kB of zlib per 4 MB. The zeros are
// compressed once, a megabyte at a time from a fresh dictionary, and the
// block repeated, so even a bomb of gigabytes is made at once.
Bytes bomb_png(std::size_t surplus_megabytes, std::uint32_t side = 32);

} // namespace png_chunks
