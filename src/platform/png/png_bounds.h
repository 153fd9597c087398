#pragma once
// Bounds on the work a PNG can ask of the reader, checked over the bytes
// before libpng sees them: at most `png_chunk_limit` chunks, and image data
// that inflates to no more than the picture's size plus `png_surplus_limit`
// bytes. libpng would otherwise inflate whatever follows the last row to the
// end, so a few megabytes of zlib could keep it busy for a minute.
#include <zlib.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace pixolant {

inline constexpr std::size_t png_chunk_limit = 16384;
inline constexpr std::size_t png_surplus_limit = 4096;

// Null when the PNG keeps within the bounds, or has a fault libpng reports
// itself (a bad header, a broken stream); else what it exceeds. A picture of
// more than `pixel_limit` pixels is left to libpng, which refuses it before
// its image data.
const char* png_bounds_exceeded(const std::uint8_t* bytes, std::size_t count, std::size_t pixel_limit);

// The pieces of that check, for a reader that meets the chunks as they come
// (png_rows.h).
//
// The bytes of filtered image data the header's picture has (the 13 bytes of
// IHDR): a filter byte and the packed samples for each row, of each of the
// seven passes when interlaced. Zero for a header libpng will refuse.
std::uint64_t png_image_data_size(const std::uint8_t* header);

// Inflates the image data of the chunks in turn, output thrown away, and
// stops as soon as it is more than `allowed`.
class BoundedInflate {
  public:
    explicit BoundedInflate(std::uint64_t allowed);
    ~BoundedInflate();
    BoundedInflate(const BoundedInflate&) = delete;
    BoundedInflate& operator=(const BoundedInflate&) = delete;

    // False once the stream ended, broke (libpng will say so) or ran over.
    bool feed(const std::uint8_t* data, std::size_t size);
    bool over() const { return over_; }

  private:
    z_stream stream_{};
    std::uint64_t allowed_;
    std::array<Bytef, 16384> scratch_{};
    bool ok_ = false;
    bool ended_ = false;
    bool over_ = false;
};

} // namespace pixolant
