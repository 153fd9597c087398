// Views: the side a picture is shown at, and each view pixel worked out by
// hand from the box it averages, under both mask rules and both kinds of
// transparency; a non-square picture keeps its top-left corner.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "document/image_view.h"
#include "support/multi_icon_bytes.h"

using namespace pixolant;

namespace {

TEST(ViewScale, KeepsSidesUpTo48AndBoxesLargerOnesByADivisorWhereOneIsNear) {
    struct Case {
        std::uint32_t side, box, view;
    };
    const Case cases[] = {{1, 1, 1},    {16, 1, 16},   {24, 1, 24},  {48, 1, 48},  {49, 2, 25},
                          {53, 2, 27},  {64, 2, 32},   {72, 2, 36},  {96, 2, 48},  {97, 3, 33},
                          {128, 4, 32}, {192, 4, 48},  {256, 8, 32}, {255, 6, 43}, {144, 3, 48}};
    for (const Case& c : cases) {
        const ViewScale scale = view_scale(c.side);
        EXPECT_EQ(scale.box, c.box) << c.side;
        EXPECT_EQ(scale.side, c.view) << c.side;
        EXPECT_LE(scale.side, largest_view_side) << c.side;
    }
}

ImagePixels pixels_of(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> rgba,
                      Transparency transparency) {
    ImagePixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba = std::move(rgba);
    pixels.transparency = transparency;
    return pixels;
}

// Top row first, as pixel_at counts.
std::vector<PixelValue> rows_of(const IconImage& picture) {
    std::vector<PixelValue> values;
    for (int y = 0; y < picture.side; ++y)
        for (int x = 0; x < picture.side; ++x) values.push_back(pixel_at(picture, x, y));
    return values;
}

// Alpha 128 and above is opaque; below it the screen ink with the mask kept,
// else black, whatever its colour.
TEST(ViewPicture, AnAlphaChannelGivesOpaqueColoursAndTheScreenInk) {
    const ImagePixels pixels = pixels_of(2, 2,
                                         {250, 10, 5, 255,  // light red 12
                                          0, 0, 0x70, 200,  // blue 1
                                          255, 255, 255, 127, // transparent white
                                          200, 200, 200, 128}, // light grey 7, just opaque
                                         Transparency::Alpha);
    EXPECT_EQ(rows_of(view_picture(pixels, true)), (std::vector<PixelValue>{12, 1, screen_ink, 7}));
    EXPECT_EQ(rows_of(view_picture(pixels, false)), (std::vector<PixelValue>{12, 1, 0, 7}));
}

// Under an AND mask a masked pixel is the screen exclusive-or its colour, as
// in a 16-colour image: white inverts, black is the screen.
TEST(ViewPicture, AnAndMaskGivesMaskedColours) {
    const ImagePixels pixels = pixels_of(2, 1, {255, 255, 255, 0, 0, 0, 0, 0}, Transparency::Mask);
    const IconImage kept = view_picture(pixels, true);
    ASSERT_EQ(kept.side, 2);
    EXPECT_EQ(rows_of(kept), (std::vector<PixelValue>{inverse_ink, screen_ink, screen_ink, screen_ink}))
        << "the bottom row lies outside the picture: transparent";
    EXPECT_EQ(rows_of(view_picture(pixels, false)), (std::vector<PixelValue>{15, 0, 0, 0}));
}

// 96 x 96 in boxes of 2 x 2: each view pixel worked out from its four.
TEST(ViewPicture, ALargerPictureAveragesItsBoxesWeightedByAlpha) {
    std::vector<std::uint8_t> rgba(96 * 96 * 4, 0);
    auto set = [&](std::uint32_t x, std::uint32_t y, std::vector<std::uint8_t> value) {
        std::copy(value.begin(), value.end(), rgba.begin() + static_cast<std::ptrdiff_t>((y * 96 + x) * 4));
    };
    // Box (0, 0): two opaque reds, two transparent greens: alpha 127.5, rounded 128; red by weight.
    set(0, 0, {255, 0, 0, 255});
    set(1, 0, {255, 0, 0, 255});
    set(0, 1, {0, 255, 0, 0});
    set(1, 1, {0, 255, 0, 0});
    // Box (1, 0): two whites, two blacks, opaque: 128 grey (8).
    set(2, 0, {255, 255, 255, 255});
    set(3, 0, {255, 255, 255, 255});
    set(2, 1, {0, 0, 0, 255});
    set(3, 1, {0, 0, 0, 255});
    // Box (2, 0): one opaque yellow and three transparent: alpha 64, the screen.
    set(4, 0, {255, 255, 0, 255});
    // Box (0, 1): all transparent, their plain mean of colours 0 and 200 kept for a mask.
    set(0, 2, {200, 200, 200, 0});
    set(1, 3, {200, 200, 200, 0});
    for (std::uint32_t y = 0; y < 96; ++y)
        for (std::uint32_t x = 0; x < 96; ++x)
            if (y >= 4 || x >= 6) set(x, y, {0, 0, 0x80, 255}); // the rest blue 1

    const IconImage alpha = view_picture(pixels_of(96, 96, rgba, Transparency::Alpha), true);
    ASSERT_EQ(alpha.side, 48);
    EXPECT_EQ(pixel_at(alpha, 0, 0), 12);
    EXPECT_EQ(pixel_at(alpha, 1, 0), 8);
    EXPECT_EQ(pixel_at(alpha, 2, 0), screen_ink);
    EXPECT_EQ(pixel_at(alpha, 0, 1), screen_ink);
    EXPECT_EQ(pixel_at(alpha, 47, 47), 1);
    // Under a mask the transparent box keeps its plain mean colour, grey 100: nearest grey 8.
    const IconImage masked = view_picture(pixels_of(96, 96, rgba, Transparency::Mask), true);
    EXPECT_EQ(pixel_at(masked, 0, 1), mask_bit | 8);
    EXPECT_EQ(pixel_at(masked, 2, 0), mask_bit | 14) << "yellow, weighted by its alpha alone";
}

// Through a file: the view of the image, or false for one that does not decode.
TEST(DecodeView, ReadsTheImageItsEntryPointsAt) {
    const icon_test::Bytes file =
        icon_test::multi_icon_file({icon_test::bitmap_image(256, 32, 1), icon_test::png_image_stub(32)}, 2, 3);
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size());
    IconImage view;
    ASSERT_TRUE(decode_view(file.data(), file.size(), directory.images[0], true, view));
    EXPECT_EQ(view.side, 32);
    EXPECT_FALSE(decode_view(file.data(), file.size(), directory.images[1], true, view));
    EXPECT_EQ(view.side, 32) << "left as it was";
}

TEST(BestView, RanksFittingSidesThenDepthThenSideThenOrder) {
    const icon_test::Bytes file = icon_test::multi_icon_file(
        {icon_test::bitmap_image(256, 32, 1), icon_test::bitmap_image(16, 32, 2), icon_test::bitmap_image(32, 8, 3),
         icon_test::bitmap_image(32, 32, 4), icon_test::bitmap_image(32, 32, 5)});
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size());
    EXPECT_EQ(best_view(directory, {true, true, true, true, true}), 3);
    EXPECT_EQ(best_view(directory, {true, true, true, false, true}), 4);
    EXPECT_EQ(best_view(directory, {true, false, true, false, false}), 2);
    EXPECT_EQ(best_view(directory, {true, false, false, false, false}), 0);
    EXPECT_EQ(best_view(directory, {false, false, false, false, false}), no_image);
}

} // namespace
