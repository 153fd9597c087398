// The decoders of the images a view shows: a small DIB of each depth and
// compression, written out by hand, gives exactly the RGBA worked out here
// (rows top first, the AND mask as alpha 0 or 255), and every header it does
// not read, or bytes that end before its rows, is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "document/image_pixels.h"
#include "platform/png/png_bytes.h"
#include "support/multi_icon_bytes.h"

using namespace pixolant;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Rgba = std::vector<std::uint8_t>;

void append_le(Bytes& out, std::size_t size, std::uint32_t value) {
    for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct Dib {
    std::uint32_t header = 40;
    std::uint32_t width = 3;
    std::uint32_t height = 2;
    std::uint16_t bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t colours_used = 0;
    std::vector<std::uint32_t> masks{};   // after the header: BI_BITFIELDS
    std::vector<std::uint32_t> palette{}; // 0x00RRGGBB, written blue, green, red, 0
    Bytes rows{};                         // pixel rows, bottom first, padded
    Bytes mask_rows{};                    // may be empty
};

Bytes bytes_of(const Dib& dib) {
    Bytes out;
    append_le(out, 4, dib.header);
    append_le(out, 4, dib.width);
    append_le(out, 4, 2 * dib.height);
    append_le(out, 2, 1);
    append_le(out, 2, dib.bits);
    append_le(out, 4, dib.compression);
    for (int i = 0; i < 3; ++i) append_le(out, 4, 0);
    append_le(out, 4, dib.colours_used);
    append_le(out, 4, 0);
    for (std::uint32_t mask : dib.masks) append_le(out, 4, mask);
    out.resize(std::max<std::size_t>(out.size(), dib.header), 0);
    for (std::uint32_t colour : dib.palette) append_le(out, 4, colour);
    out.insert(out.end(), dib.rows.begin(), dib.rows.end());
    out.insert(out.end(), dib.mask_rows.begin(), dib.mask_rows.end());
    return out;
}

// 3 x 2 masks: the top-left pixel masked (top row stored second).
const Bytes top_left_masked = {0x00, 0, 0, 0, 0x80, 0, 0, 0};

struct DepthCase {
    const char* name;
    Dib dib;
    Rgba rgba; // top row first
    Transparency transparency;
};

void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr std::uint8_t o = 255; // opaque

const DepthCase depth_cases[] = {
    {"OneBit",
     {.bits = 1, .palette = {0x000000, 0xFFFFFF}, .rows = {0xA0, 0, 0, 0, 0x40, 0, 0, 0}, .mask_rows = top_left_masked},
     {0, 0, 0, 0, 255, 255, 255, o, 0, 0, 0, o, 255, 255, 255, o, 0, 0, 0, o, 255, 255, 255, o},
     Transparency::Mask},
    {"FourBit",
     {.bits = 4,
      .palette = {0, 0x112233, 0x445566, 0x778899, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xABCDEF},
      .rows = {0x12, 0x30, 0, 0, 0xF0, 0x10, 0, 0},
      .mask_rows = top_left_masked},
     {0xAB, 0xCD, 0xEF, 0, 0, 0, 0, o, 0x11, 0x22, 0x33, o, 0x11, 0x22, 0x33, o, 0x44, 0x55, 0x66, o, 0x77, 0x88,
      0x99, o},
     Transparency::Mask},
    // Index 5 beyond the three colours used: black.
    {"EightBitOfThreeColours",
     {.bits = 8, .colours_used = 3, .palette = {0x010203, 0x040506, 0x070809}, .rows = {2, 1, 0, 0, 5, 0, 2, 0}},
     {0, 0, 0, o, 1, 2, 3, o, 7, 8, 9, o, 7, 8, 9, o, 4, 5, 6, o, 1, 2, 3, o},
     Transparency::Mask},
    // 5-5-5: 0x7C00 red, 0x0010 blue 16 of 31 (132), 0x03E0 green.
    {"SixteenBitRgb",
     {.bits = 16, .rows = {0x00, 0x7C, 0x10, 0x00, 0xE0, 0x03, 0, 0, 0xFF, 0x7F, 0, 0, 0x00, 0x00, 0, 0},
      .mask_rows = top_left_masked},
     {255, 255, 255, 0, 0, 0, 0, o, 0, 0, 0, o, 255, 0, 0, o, 0, 0, 132, o, 0, 255, 0, o},
     Transparency::Mask},
    // 5-6-5: 0x0020 is green 1 of 63 (4).
    {"SixteenBitFields",
     {.bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F},
      .rows = {0x00, 0xF8, 0x20, 0x00, 0x1F, 0x00, 0, 0, 0xE0, 0x07, 0, 0, 0, 0, 0, 0}},
     {0, 255, 0, o, 0, 0, 0, o, 0, 0, 0, o, 255, 0, 0, o, 0, 4, 0, o, 0, 0, 255, o},
     Transparency::Mask},
    {"TwentyFourBit",
     {.bits = 24,
      .rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0},
      .mask_rows = top_left_masked},
     {12, 11, 10, 0, 15, 14, 13, o, 18, 17, 16, o, 3, 2, 1, o, 6, 5, 4, o, 9, 8, 7, o},
     Transparency::Mask},
    // The alpha channel rules; the mask saying otherwise is not looked at.
    {"ThirtyTwoBitAlpha",
     {.bits = 32,
      .rows = {1, 2, 3, 255, 4, 5, 6, 128, 7, 8, 9, 0, 10, 11, 12, 1, 13, 14, 15, 2, 16, 17, 18, 3},
      .mask_rows = {0xE0, 0, 0, 0, 0xE0, 0, 0, 0}},
     {12, 11, 10, 1, 15, 14, 13, 2, 18, 17, 16, 3, 3, 2, 1, 255, 6, 5, 4, 128, 9, 8, 7, 0},
     Transparency::Alpha},
    {"ThirtyTwoBitNoAlphaUsesTheMask",
     {.bits = 32,
      .rows = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0, 13, 14, 15, 0, 16, 17, 18, 0},
      .mask_rows = top_left_masked},
     {12, 11, 10, 0, 15, 14, 13, o, 18, 17, 16, o, 3, 2, 1, o, 6, 5, 4, o, 9, 8, 7, o},
     Transparency::Mask},
    // Masks in the header, red and green in the low bytes; no mask rows after the pixels: opaque.
    {"ThirtyTwoBitFieldsInAVersion5HeaderWithoutMask",
     {.header = 124, .width = 1, .height = 2, .bits = 32, .compression = 3,
      .masks = {0x0000FF00, 0x000000FF, 0x00FF0000, 0},
      .rows = {0x10, 0x20, 0x30, 0x40, 0xA0, 0xB0, 0xC0, 0xD0}},
     {0xB0, 0xA0, 0xC0, o, 0x20, 0x10, 0x30, o},
     Transparency::Mask},
    {"ThirtyTwoBitFieldsWithAlphaMask",
     {.header = 56, .width = 1, .height = 1, .bits = 32, .compression = 3,
      .masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, .rows = {1, 2, 3, 4}},
     {1, 2, 3, 4},
     Transparency::Alpha},
};

class BitmapDepths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(BitmapDepths, DecodeToExactlyTheirColoursAndMask) {
    const DepthCase& c = GetParam();
    const Bytes dib = bytes_of(c.dib);
    ImagePixels pixels;
    ASSERT_TRUE(decode_bitmap_pixels(dib.data(), dib.size(), pixels));
    EXPECT_EQ(pixels.width, c.dib.width);
    EXPECT_EQ(pixels.height, c.dib.height);
    EXPECT_EQ(pixels.rgba, c.rgba);
    EXPECT_EQ(pixels.transparency, c.transparency);
    // The bytes cut anywhere before the mask: refused, never read past.
    const std::size_t mask_at = dib.size() - c.dib.mask_rows.size();
    for (std::size_t size = 0; size < mask_at; ++size) {
        const Bytes cut(dib.begin(), dib.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(decode_bitmap_pixels(cut.data(), cut.size(), pixels)) << size << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, BitmapDepths, ::testing::ValuesIn(depth_cases),
                         [](const auto& test) { return std::string(test.param.name); });

struct RefusedCase {
    const char* name;
    Dib dib;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

const Bytes four_rows(16, 0);

const RefusedCase refused_cases[] = {
    {"CoreHeader", {.header = 12, .bits = 24, .rows = four_rows}},
    {"NoWidth", {.width = 0, .bits = 24, .rows = four_rows}},
    {"WiderThan256", {.width = 257, .height = 1, .bits = 1, .rows = Bytes(36, 0)}},
    {"TallerThan256", {.width = 1, .height = 257, .bits = 1, .rows = Bytes(257 * 4, 0)}},
    {"NoHeight", {.height = 0, .bits = 24}},
    {"TwoBits", {.bits = 2, .palette = {0, 0, 0, 0}, .rows = four_rows}},
    {"RunLengths", {.bits = 8, .compression = 1, .rows = four_rows}},
    {"FieldsAtTwentyFourBits", {.bits = 24, .compression = 3, .masks = {0xFF, 0xFF00, 0xFF0000}, .rows = four_rows}},
    {"FieldsInAHeaderTooShortForThem", {.header = 44, .bits = 16, .compression = 3, .rows = four_rows}},
    {"MoreColoursThanTheDepthHas", {.bits = 1, .colours_used = 3, .palette = {0, 0, 0}, .rows = Bytes(8, 0)}},
};

class BitmapRefusals : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(BitmapRefusals, AreFalse) {
    const Bytes dib = bytes_of(GetParam().dib);
    ImagePixels pixels;
    EXPECT_FALSE(decode_bitmap_pixels(dib.data(), dib.size(), pixels));
}

INSTANTIATE_TEST_SUITE_P(Headers, BitmapRefusals, ::testing::ValuesIn(refused_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// A palette PNG with a transparent entry, alone and as an image of an icon
// file; its header alone (no picture) is refused.
TEST(PngPixels, DecodeExactlyAndInAFile) {
    const PngColour palette[] = {{255, 0, 0, 255}, {0, 0, 255, 100}};
    const std::uint8_t indices[] = {0, 1, 1, 0};
    Bytes png;
    ASSERT_TRUE(encode_indexed_png({2, 2, indices, palette, 2, nullptr}, png));
    const Rgba expected = {255, 0, 0, 255, 0, 0, 255, 100, 0, 0, 255, 100, 255, 0, 0, 255};
    ImagePixels pixels;
    ASSERT_TRUE(decode_png_pixels(png.data(), png.size(), pixels));
    EXPECT_EQ(pixels.rgba, expected);
    EXPECT_EQ(pixels.transparency, Transparency::Alpha);

    const Bytes file = icon_test::multi_icon_file({icon_test::png_image_stub(32), png}, 3, 2);
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size());
    ASSERT_EQ(directory.images.size(), 2u);
    EXPECT_FALSE(decode_directory_image(file.data(), file.size(), directory.images[0], pixels));
    ASSERT_TRUE(decode_directory_image(file.data(), file.size(), directory.images[1], pixels));
    EXPECT_EQ(pixels.width, 2u);
    EXPECT_EQ(pixels.rgba, expected);
}

} // namespace
