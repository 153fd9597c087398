#pragma once
// A PNG read as its bytes arrive, handed on a row at a time, so that a large
// picture costs a few of its rows rather than the whole of it: the bytes are
// fed in blocks of any size (libpng's progressive reader), and each row goes
// to the sink as 16-bit RGBA the moment it is complete, rows top first, with
// the samples decode_png gives.
//
// An interlaced picture completes its even rows only in the sixth of its
// seven passes, so those are kept, at the PNG's own depth (a palette index,
// four 8-bit or four 16-bit samples a pixel), until the odd row after each
// comes: half the picture. Every other picture keeps no more than libpng's
// own two rows.
//
// The bounds of png_bounds.h are kept as the bytes come: at most
// png_chunk_limit chunks, image data inflating to at most the picture's size
// and png_surplus_limit more. Ancillary chunks other than tRNS, which no
// picture here uses, are never given to libpng (which would hold each whole)
// but their CRCs are checked all the same; a chunk libpng holds whole may
// have at most png_held_chunk_limit bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/png/png_bytes.h"

namespace pixolant {

inline constexpr std::size_t png_held_chunk_limit = std::size_t{1} << 20;

class PngRowSink {
  public:
    // Once, before the first row.
    virtual void begin_picture(std::uint32_t width, std::uint32_t height) = 0;
    // `rgba`: width x 4 samples.
    virtual void take_row(const std::uint16_t* rgba) = 0;

  protected:
    ~PngRowSink() = default;
};

class PngRowReader {
  public:
    // A picture of more than `pixel_limit` pixels is refused as soon as its
    // header has come (TooManyPixels), before any row is made.
    PngRowReader(std::size_t pixel_limit, PngRowSink& sink);
    ~PngRowReader();
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    // The next bytes of the file. False once no more are wanted: the picture
    // was read to its end, or refused.
    bool feed(const std::uint8_t* bytes, std::size_t count);
    // After the last byte fed: Decoded only when every row went to the sink
    // and the end of the PNG was read; a PNG that stops before is Damaged
    // ("cut short").
    PngDecodeResult finish() const;
    // From the header, once it has come (else 0).
    std::uint32_t width() const;
    std::uint32_t height() const;

    struct State;

  private:
    std::unique_ptr<State> state_;
};

} // namespace pixolant
