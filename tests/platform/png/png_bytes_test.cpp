// The PNG wrapper: a palette picture written and read back keeps palette,
// transparency, indices and its own chunk; sizes past the limit are refused
// before anything is decoded.
#include <gtest/gtest.h>

#include <vector>

#include "platform/png/png_bytes.h"
#include "support/document_png.h"

using namespace pixolant;

namespace {

// 8-bit samples as the reader gives them, at 16 bits.
std::vector<std::uint16_t> widened(const std::vector<std::uint8_t>& samples) {
    std::vector<std::uint16_t> wide;
    // Multiplying by 257 repeats the byte in both halves, so 0x80 becomes 0x8080 and 255 becomes
    // exactly 65535.
    for (std::uint8_t sample : samples) wide.push_back(static_cast<std::uint16_t>(sample * 257));
    return wide;
}

// One picture to write and read back. With 16 colours and an odd width of 7, a row takes 28 bits
// and ends in the middle of a byte.
struct PaletteCase {
    const char* name;
    std::uint32_t width, height;
    std::size_t colours;
    bool transparent;
    bool chunk;
};

TEST(PngBytes, IndexedPictureReadsBackAsWritten) {
    const PaletteCase cases[] = {
        {"16 colours at 4 bits, odd width", 7, 3, 16, false, false},
        {"32 colours with tRNS", 32, 32, 32, true, false},
        {"256 colours and a chunk", 20, 13, 256, true, true},
        {"one colour", 1, 1, 1, false, false},
    };
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PngColour> palette;
        // The channels differ from entry to entry, so swapped ones are noticed. In the transparent
        // cases every third entry has alpha i / 2, such as 1 for entry 3, and the others are
        // opaque.
        for (std::size_t i = 0; i < c.colours; ++i)
            palette.push_back({std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7),
                               std::uint8_t(c.transparent && i % 3 == 0 ? i / 2 : 255)});
        std::vector<std::uint8_t> indices(std::size_t{c.width} * c.height);
        // Spreads the indices unevenly and keeps them inside the palette: with 16 colours, i = 10
        // gives 372 % 16 = 4.
        for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = std::uint8_t((i * 37 + i / 5) % c.colours);
        const std::vector<PngChunk> chunks{{"abCD", {1, 2, 3}}, {"efGH", {}}};
        // The picture points to these arrays, so they have to live until it is encoded.
        const IndexedPicture picture{c.width, c.height, indices.data(), palette.data(), c.colours,
                                     c.chunk ? &chunks : nullptr};
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(encode_indexed_png(picture, png));
        DecodedPng decoded;
        // The wanted chunk names stand one after another, four letters each, and here in the
        // reverse of the written order. The limit of 4096 pixels is well above the largest case,
        // 32 x 32.
        ASSERT_EQ(decode_png(png.data(), png.size(), 4096, "efGHabCD", decoded).outcome, PngDecodeOutcome::Decoded);
        ASSERT_TRUE(decoded.indexed);
        EXPECT_EQ(decoded.width, c.width);
        EXPECT_EQ(decoded.height, c.height);
        EXPECT_EQ(decoded.palette, palette);
        EXPECT_EQ(decoded.indices, indices);
        ASSERT_EQ(decoded.chunks.size(), c.chunk ? 2u : 0u);
        for (std::size_t i = 0; i < decoded.chunks.size(); ++i) { // in file order, as written
            EXPECT_STREQ(decoded.chunks[i].name, chunks[i].name);
            EXPECT_EQ(decoded.chunks[i].data, chunks[i].data);
        }
        // The RGBA view agrees with libpng's own simplified reader.
        EXPECT_EQ(decoded.rgba, widened(icon_test::read_png_bytes(png).rgba));
    }
}

TEST(PngBytes, RefusesToWriteIndicesPastThePalette) {
    const PngColour palette[2] = {{0, 0, 0, 255}, {255, 255, 255, 255}};
    const std::uint8_t indices[4] = {0, 1, 2, 1};
    // Starts with a byte in it, so that being empty afterwards shows that a refusal clears the
    // output.
    std::vector<std::uint8_t> png{1};
    // Two colours allow the indices 0 and 1, and the third pixel has 2.
    EXPECT_FALSE(encode_indexed_png({2, 2, indices, palette, 2, nullptr}, png));
    EXPECT_TRUE(png.empty());
}

TEST(PngBytes, PictureOverThePixelLimitIsRefusedWithItsSize) {
    icon_test::RgbaPicture picture{40, 30, std::vector<std::uint8_t>(40 * 30 * 4, 0x80)};
    const auto png = icon_test::png_of_kind(picture, {"RGBA", 6, 8, false});
    DecodedPng decoded;
    // The picture has 40 * 30 = 1200 pixels, one over this limit. The limit itself is allowed, as
    // the second decode shows.
    EXPECT_EQ(decode_png(png.data(), png.size(), 1199, nullptr, decoded).outcome, PngDecodeOutcome::TooManyPixels);
    EXPECT_EQ(decoded.width, 40u);
    EXPECT_EQ(decoded.height, 30u);
    EXPECT_TRUE(decoded.rgba.empty());
    // The same result object is used again, so what the refusal left in it must not disturb a good
    // decode.
    ASSERT_EQ(decode_png(png.data(), png.size(), 1200, nullptr, decoded).outcome, PngDecodeOutcome::Decoded);
    EXPECT_EQ(decoded.rgba, widened(picture.rgba));
}

} // namespace
