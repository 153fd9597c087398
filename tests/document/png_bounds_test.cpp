// The work a PNG can ask of the reader is bounded: image data that goes on
// past the picture's rows, or a flood of chunks, is refused after a small
// fixed amount, whatever the file's size; pictures of every kind, interlaced
// or not, still decode.
#include <gtest/gtest.h>

#include "document/icon_png.h"
#include "platform/png/png_bounds.h"
#include "platform/png/png_bytes.h"
#include "support/document_png.h"
#include "support/png_chunks.h"

using namespace pixolant;

namespace {

using png_chunks::Bytes;

// A 32 x 32 grey picture (the 32 rows of 33 filtered bytes), then `surplus` more bytes.
Bytes grey_png_with_surplus(std::size_t surplus, std::size_t extra_chunks = 0) {
    Bytes png = png_chunks::signature();
    png_chunks::append_chunk(png, "IHDR", png_chunks::header(32, 32, 8, 0));
    for (std::size_t i = 0; i < extra_chunks; ++i) png_chunks::append_chunk(png, "abCd", {});
    png_chunks::append_chunk(png, "IDAT", png_chunks::zlib_compress(Bytes(32 * 33 + surplus, 0)));
    png_chunks::append_chunk(png, "IEND", {});
    return png;
}

PngDecodeResult decode(const Bytes& png, std::size_t pixel_limit = 1024) {
    DecodedPng decoded;
    return decode_png(png.data(), png.size(), pixel_limit, nullptr, decoded);
}

TEST(PngBounds, TheBombIsRefusedAfterItsRows) {
    const Bytes bomb = png_chunks::bomb_png(64); // 64 MB of zeros after the rows
    EXPECT_LT(bomb.size(), 80'000u);
    const IconPngImport imported = import_icon_png(bomb.data(), bomb.size());
    EXPECT_EQ(imported.outcome, PngImportOutcome::Refused);
    EXPECT_EQ(imported.reason, "damaged PNG (too much image data)");
}

TEST(PngBounds, ASurplusUpToTheLimitIsLeftToTheReader) {
    const PngDecodeResult within = decode(grey_png_with_surplus(png_surplus_limit));
    EXPECT_NE(within.reason, "too much image data");
    EXPECT_EQ(decode(grey_png_with_surplus(png_surplus_limit + 1)).reason, "too much image data");
    EXPECT_EQ(decode(grey_png_with_surplus(0)).outcome, PngDecodeOutcome::Decoded);
}

TEST(PngBounds, TheChunkCountIsLimited) {
    // IHDR, IDAT and IEND count too.
    EXPECT_EQ(decode(grey_png_with_surplus(0, png_chunk_limit - 3)).outcome, PngDecodeOutcome::Decoded);
    const PngDecodeResult over = decode(grey_png_with_surplus(0, png_chunk_limit - 2));
    EXPECT_EQ(over.outcome, PngDecodeOutcome::Damaged);
    EXPECT_EQ(over.reason, "too many chunks");
}

// Pictures large enough that a wrong count of their image data would show
// beyond the surplus allowed: every kind, interlaced and not, reads in full.
TEST(PngBounds, PicturesOfEveryKindStillDecode) {
    const icon_test::PngKind kinds[] = {
        {"grey 8", 0, 8, false},        {"grey 16 interlaced", 0, 16, true}, {"RGB 8 interlaced", 2, 8, true},
        {"RGB 16", 2, 16, false},       {"grey alpha 8 interlaced", 4, 8, true},
        {"RGBA 16 interlaced", 6, 16, true}, {"RGBA 8", 6, 8, false},
    };
    for (const auto& [width, height] : {std::pair{203, 150}, std::pair{1, 700}, std::pair{700, 1}}) {
        icon_test::RgbaPicture picture{width, height, {}};
        for (int i = 0; i < width * height * 4; ++i) picture.rgba.push_back(std::uint8_t(i * 7 % 251));
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(width) + " x " + std::to_string(height));
            const auto png = icon_test::png_of_kind(picture, kind);
            ASSERT_FALSE(png.empty());
            EXPECT_EQ(decode(png, std::size_t(width) * std::size_t(height)).outcome, PngDecodeOutcome::Decoded);
        }
    }
}

} // namespace
