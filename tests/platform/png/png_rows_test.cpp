// The PNG read as it comes: for every colour type, bit depth and size,
// interlaced or not, fed at once or a few bytes at a time, the rows it hands
// on are decode_png's picture sample for sample; the bounds on the work a
// PNG may ask hold as the bytes come, and each refusal says which.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/png/png_bounds.h"
#include "platform/png/png_bytes.h"
#include "platform/png/png_rows.h"
#include "support/png_chunks.h"

using namespace pixolant;

namespace {

using png_chunks::Bytes;

// Builds small PNGs in memory and compares two readers on them. picture_png and grey_png assemble
// the bytes, read_rows pushes them through a PngRowReader into this sink, and the first test holds
// the samples kept here against decode_png's whole picture. The second test feeds PNGs that must
// be refused and checks outcome and reason. begin_picture has to come before the first take_row,
// since the width it stores tells how many samples, four a pixel, are copied from each row.
class KeptRows final : public PngRowSink {
  public:
    std::uint32_t width = 0, height = 0, begun = 0;
    std::vector<std::uint16_t> rgba;
    void begin_picture(std::uint32_t w, std::uint32_t h) override {
        width = w, height = h;
        ++begun;
    }
    void take_row(const std::uint16_t* row) override { rgba.insert(rgba.end(), row, row + std::size_t{width} * 4); }
};

struct Read {
    PngDecodeResult result;
    KeptRows rows;
};

// Fed `block` bytes at a time (0: all at once), until it wants no more.
Read read_rows(const Bytes& png, std::size_t block, std::size_t pixel_limit = 1u << 20) {
    Read read{};
    PngRowReader reader(pixel_limit, read.rows);
    for (std::size_t at = 0; at < png.size();) {
        const std::size_t count = block == 0 ? png.size() : std::min(block, png.size() - at);
        if (!reader.feed(png.data() + at, count)) break;
        at += count;
    }
    read.result = reader.finish();
    return read;
}

struct Kind {
    const char* name;
    std::uint8_t colour_type, depth;
    // Samples in a pixel, which must agree with the colour type: times the depth it gives the bits
    // of a pixel.
    unsigned channels;
};

// A picture of pseudo-random samples, a palette and tRNS where the kind can
// have them (the palette shorter than its indices reach), an ancillary chunk
// before and after the image data.
Bytes picture_png(const Kind& kind, std::uint32_t width, std::uint32_t height, bool interlaced) {
    Bytes png = png_chunks::signature();
    png_chunks::append_chunk(png, "IHDR", png_chunks::header(width, height, kind.depth, kind.colour_type, interlaced));
    png_chunks::append_chunk(png, "tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'});
    // The largest sample of this depth: 1 at one bit, 15 at four, 65535 at sixteen. Counted in 64
    // bits, as the pixel values below are.
    const std::uint64_t top = (std::uint64_t{1} << kind.depth) - 1;
    if (kind.colour_type == 3) {
        Bytes palette;
        // At 2 bits top is 3, so entries 0 to 2 exist and index 3 has none; at 8 bits there are
        // 200 entries and indices 200 to 255 have none.
        for (std::uint64_t i = 0; i < std::min<std::uint64_t>(top, 200); ++i)
            palette.insert(palette.end(), {std::uint8_t(i * 37), std::uint8_t(i * 11 + 5), std::uint8_t(255 - i)});
        png_chunks::append_chunk(png, "PLTE", palette);
        png_chunks::append_chunk(png, "tRNS", {0, 128, 255, 7});
    } else if (kind.colour_type == 0) {
        png_chunks::append_chunk(png, "tRNS", {0, std::uint8_t(top / 3)});
    } else if (kind.colour_type == 2) {
        const std::uint8_t low = kind.depth == 16 ? 0x12 : 0x34;
        png_chunks::append_chunk(png, "tRNS", {0, low, 0, low, 0, low});
    }
    // Depends on x and y alone and keeps no state, so the pixels come out the same in whatever
    // order they are asked for, interlaced passes included.
    const auto pixel = [&](std::uint32_t x, std::uint32_t y) {
        std::uint64_t value = 0;
        for (unsigned c = 0; c < kind.channels; ++c) {
            const std::uint64_t mixed = (x * 2654435761u) ^ (y * 40503u) ^ (c * 977u);
            // Gives some pixels the very colour tRNS names. In RGB 8, x = 0 and y = 1 has a
            // product of 0 and a sum not divisible by 5, so all three channels are 0x34, the
            // transparent colour. In grey 8, x = 0 and y = 0 gives 255 / 3 = 85, again the one
            // named.
            const std::uint64_t sample = (x + y) % 5 == 0 ? top / 3 : (kind.depth == 16 ? 0x1212 : 0x34) & top;
            // The first channel ends up in the highest bits. RGBA 16 fills the 64 bits exactly, so
            // a wider pixel would lose its first channel.
            value = value << kind.depth | ((x * y) % 7 == 0 ? sample : (mixed >> 3) & top);
        }
        return value;
    };
    const Bytes rows = png_chunks::filtered_rows(width, height, kind.depth * kind.channels, interlaced, pixel);
    png_chunks::append_chunk(png, "IDAT", png_chunks::zlib_compress(rows));
    png_chunks::append_chunk(png, "zTXt", {'k', 0, 0, 0x78, 0x9C, 0x03, 0, 0, 0, 0, 1});
    png_chunks::append_chunk(png, "IEND", {});
    return png;
}

TEST(PngRows, AreTheWholeDecodesPictureForEveryKindAndSize) {
    const Kind kinds[] = {
        {"grey 1", 0, 1, 1},        {"grey 4", 0, 4, 1},         {"grey 8", 0, 8, 1},
        {"grey 16", 0, 16, 1},      {"RGB 8", 2, 8, 3},          {"RGB 16", 2, 16, 3},
        {"palette 2", 3, 2, 1},     {"palette 8", 3, 8, 1},      {"grey alpha 8", 4, 8, 2},
        {"grey alpha 16", 4, 16, 2}, {"RGBA 8", 6, 8, 4},        {"RGBA 16", 6, 16, 4},
    };
    // The small sizes leave interlace passes empty: 1 x 1 has pixels in the first pass only. Odd
    // widths leave packed rows ending inside a byte, as five 1-bit pixels do.
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {5, 3}, {17, 11}, {64, 33}};
    for (const Kind& kind : kinds)
        for (const auto& [width, height] : sizes)
            for (const bool interlaced : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(width) + " x " + std::to_string(height) +
                             (interlaced ? " interlaced" : ""));
                const Bytes png = picture_png(kind, width, height, interlaced);
                DecodedPng whole;
                ASSERT_EQ(decode_png(png.data(), png.size(), 1u << 20, nullptr, whole).outcome,
                          PngDecodeOutcome::Decoded);
                // One byte at a time splits every field of every chunk; 13 first cuts inside the
                // type of IHDR, which takes bytes 12 to 15.
                for (const std::size_t block : {std::size_t{0}, std::size_t{1}, std::size_t{13}}) {
                    const Read read = read_rows(png, block);
                    ASSERT_EQ(read.result.outcome, PngDecodeOutcome::Decoded) << read.result.reason;
                    EXPECT_EQ(read.rows.begun, 1u);
                    EXPECT_EQ(read.rows.width, width);
                    EXPECT_EQ(read.rows.height, height);
                    EXPECT_EQ(read.rows.rgba, whole.rgba) << "in blocks of " << block;
                }
            }
}

// `image_data` is the filtered rows before compression, one filter byte ahead of each row. Its
// length is not held against `side`, so a test can pass too much or none. The chunks of `before`
// go between IHDR and IDAT in the order given.
Bytes grey_png(std::uint32_t side, const Bytes& image_data, const std::vector<std::pair<const char*, Bytes>>& before = {}) {
    Bytes png = png_chunks::signature();
    png_chunks::append_chunk(png, "IHDR", png_chunks::header(side, side, 8, 0));
    for (const auto& [type, data] : before) png_chunks::append_chunk(png, type, data);
    png_chunks::append_chunk(png, "IDAT", png_chunks::zlib_compress(image_data));
    png_chunks::append_chunk(png, "IEND", {});
    return png;
}

TEST(PngRows, RefuseWhatThePngMayNotAskAndSayWhich) {
    const Bytes rows(40 * 41, 0); // filter 0, black
    Bytes bad_crc = grey_png(40, rows, {{"abCd", {1, 2, 3}}});
    // The signature takes 8 bytes and IHDR 25, then come 8 of length and type and 3 of data, so
    // this is the first byte of the stored CRC; the data stays as it was.
    bad_crc[33 + 8 + 3] ^= 1; // a byte of the ancillary chunk, which libpng never sees
    Bytes cut = grey_png(40, rows);
    // Takes off the 12 bytes of IEND, the 4 of IDAT's CRC and the last 4 of its data.
    cut.resize(cut.size() - 20);
    Bytes many = png_chunks::signature();
    png_chunks::append_chunk(many, "IHDR", png_chunks::header(40, 40, 8, 0));
    for (std::size_t i = 0; i < png_chunk_limit; ++i) png_chunks::append_chunk(many, "abCd", {});
    struct Case {
        const char* name;
        Bytes png;
        PngDecodeOutcome outcome;
        std::string reason;
    };
    // The sizes sit just past their bounds: a side of 1025 makes 1,050,625 pixels against the
    // 1,048,576 allowed below, and its image data is empty because the header alone must be enough
    // to refuse it.
    const Case cases[] = {
        {"the bomb", png_chunks::bomb_png(64), PngDecodeOutcome::Damaged, "too much image data"},
        {"a surplus past the limit", grey_png(40, Bytes(rows.size() + png_surplus_limit + 1, 0)),
         PngDecodeOutcome::Damaged, "too much image data"},
        {"too many chunks", many, PngDecodeOutcome::Damaged, "too many chunks"},
        {"a dropped chunk's CRC", bad_crc, PngDecodeOutcome::Damaged, "abCd: CRC error"},
        {"a held chunk too large", grey_png(40, rows, {{"PLTE", Bytes(png_held_chunk_limit + 3, 0)}}),
         PngDecodeOutcome::Damaged, "chunk too large"},
        {"a chunk type not of letters", grey_png(40, rows, {{"ab1d", {}}}), PngDecodeOutcome::Damaged,
         "invalid chunk type"},
        {"cut short", cut, PngDecodeOutcome::Damaged, "cut short"},
        {"more pixels than allowed", grey_png(1025, {}), PngDecodeOutcome::TooManyPixels, "too many pixels"},
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, PngDecodeOutcome::NotPng, "not a PNG"},
    };
    for (const Case& c : cases)
        for (const std::size_t block : {std::size_t{0}, std::size_t{5}}) {
            SCOPED_TRACE(std::string(c.name) + " in blocks of " + std::to_string(block));
            const Read read = read_rows(c.png, block, std::size_t{1024} * 1024);
            EXPECT_EQ(read.result.outcome, c.outcome);
            EXPECT_EQ(read.result.reason, c.reason);
        }
    // The size of a picture refused for its pixels is known, and nothing of it was asked for.
    KeptRows rows_of_large;
    // The limit counts pixels, not the side: 1000 x 1000 is a million, far over 1000.
    PngRowReader reader(1000, rows_of_large);
    const Bytes large = grey_png(1000, {});
    EXPECT_FALSE(reader.feed(large.data(), large.size()));
    EXPECT_EQ(reader.width(), 1000u);
    EXPECT_EQ(reader.height(), 1000u);
    EXPECT_EQ(rows_of_large.begun, 0u);
}

} // namespace
