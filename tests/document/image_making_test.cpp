// Images made, brought in step and removed: the reduction and the depth
// conversions on small pictures whose results are worked out by hand, and the
// file written anew with every other image's bytes kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "document/colour_match.h"
#include "document/icon_directory.h"
#include "document/icon_format.h"
#include "document/icon_whole_file.h"
#include "document/image_encoding.h"
#include "document/image_making.h"
#include "document/image_pixels.h"
#include "document/picture_reduction.h"
#include "support/multi_icon_bytes.h"

using namespace pixolant;

namespace {

constexpr DecodeRules lenient_masked{true, true};

IconImage filled(int side, PixelValue value) {
    IconImage picture(side);
    std::fill(picture.pixels.begin(), picture.pixels.end(), value);
    return picture;
}

// Each 2 x 2 box of a 4 x 4 picture to one pixel: the value that covers most.
TEST(PictureReduction, EachBoxTakesTheValueThatCoversMostOfIt) {
    struct Case {
        PixelValue a, b, c, d; // the box's bottom-left, bottom-right, top-left, top-right (stored bottom row first)
        PixelValue expected;
    } cases[] = {
        {12, 12, 12, 12, 12},                            // one colour stays
        {12, 12, 12, 9, 12},                             // three of four
        {0, 0, 15, 15, 15},                              // a tie: the one met first from the top-left, no grey
        {12, 9, 12, 9, 12},                              // red and blue stay red, never a purple
        {screen_ink, screen_ink, 15, inverse_ink, screen_ink}, // the inks are values like any other
        {14, 3, inverse_ink, 14, 14},
    };
    for (const Case& c : cases) {
        IconImage source(4);
        source.pixels[0] = c.a, source.pixels[1] = c.b, source.pixels[4] = c.c, source.pixels[5] = c.d;
        const IconImage made = resize_picture(source, 2);
        ASSERT_EQ(made.side, 2);
        EXPECT_EQ(int{made.pixels[0]}, int{c.expected}) << int{c.a} << " " << int{c.b} << " " << int{c.c};
        EXPECT_EQ(int{made.pixels[3]}, 0) << "a black box stays black";
    }
}

TEST(PictureReduction, ThreeToTwoWeighsSharedPixelsByArea) {
    // A 3 x 3 picture of white with a black centre column to 2 x 2: each new
    // pixel covers 1.5 x 1.5 source pixels, a third of them the black column.
    IconImage source = filled(3, 15);
    for (int y = 0; y < 3; ++y) source.pixels[y * 3 + 1] = 0;
    const IconImage made = resize_picture(source, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(int{made.pixels[i]}, 15) << "two thirds white";
    // With the right-hand column black too.
    for (int y = 0; y < 3; ++y) source.pixels[y * 3 + 2] = 0;
    const IconImage darker = resize_picture(source, 2);
    EXPECT_EQ(int{darker.pixels[0]}, 15) << "the left box: two thirds white";
    EXPECT_EQ(int{darker.pixels[1]}, 0) << "the right box: two thirds black";
}

TEST(PictureReduction, EnlargingKeepsEveryValue) {
    IconImage source(2);
    source.pixels = PixelArray(4);
    source.pixels[0] = 4, source.pixels[1] = inverse_ink, source.pixels[2] = screen_ink + 3, source.pixels[3] = 14;
    const IconImage made = resize_picture(source, 4);
    const PixelValue expected[16] = {4, 4, inverse_ink, inverse_ink, 4, 4, inverse_ink, inverse_ink,
                                     19, 19, 14, 14, 19, 19, 14, 14};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(int{made.pixels[i]}, int{expected[i]}) << i;
}

TEST(PictureReduction, AnRgbaImageReducesFromItsNearestColours) {
    // The top row red, the bottom row transparent (alpha 0 and 100): a tie,
    // the one met first from the top-left.
    ImagePixels pixels{2, 2, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 100}, Transparency::Alpha};
    EXPECT_EQ(int{resize_pixels(pixels, 1, true).pixels[0]}, 12);
    // Three transparent of four: the screen ink, with the mask kept, else black.
    pixels.rgba[3] = 0;
    EXPECT_EQ(int{resize_pixels(pixels, 1, true).pixels[0]}, int{screen_ink});
    EXPECT_EQ(int{resize_pixels(pixels, 1, false).pixels[0]}, 0);
}

// A 2 x 2 picture of every kind of pixel written in each depth and read back.
TEST(ImageEncoding, EachDepthShowsExactlyThePicture) {
    IconImage picture(2);
    picture.pixels = PixelArray(4);
    // Bottom row first: red, screen; top row: inverse, blue.
    picture.pixels[0] = 12, picture.pixels[1] = screen_ink, picture.pixels[2] = inverse_ink, picture.pixels[3] = 9;
    const std::vector<std::uint8_t> top_first = {
        255, 255, 255, 0, 0, 0, 255, 255, // inverse: white under the mask; blue
        255, 0, 0, 255, 0, 0, 0, 0,       // red; the screen
    };
    ImagePixels eight, thirty_two, png;
    const auto eight_bytes = encode_eight_bit_image(picture);
    const auto true_bytes = encode_true_colour_image(picture);
    std::vector<std::uint8_t> png_bytes;
    ASSERT_TRUE(encode_png_image(picture, png_bytes));
    ASSERT_TRUE(decode_bitmap_pixels(eight_bytes.data(), eight_bytes.size(), eight));
    ASSERT_TRUE(decode_bitmap_pixels(true_bytes.data(), true_bytes.size(), thirty_two));
    ASSERT_TRUE(decode_png_pixels(png_bytes.data(), png_bytes.size(), png));
    EXPECT_EQ(eight.rgba, top_first) << "the 8-bit image keeps the inverse pixel's white under its mask";
    std::vector<std::uint8_t> alpha_only = top_first;
    std::fill(alpha_only.begin(), alpha_only.begin() + 4, 0); // inverse cannot be drawn by alpha: transparent
    EXPECT_EQ(thirty_two.rgba, alpha_only);
    EXPECT_EQ(png.rgba, alpha_only);
    EXPECT_EQ(eight_bytes.size(), 40u + 1024 + 2 * 4 + 2 * 4);
    EXPECT_EQ(true_bytes.size(), 40u + 2 * 8 + 2 * 4);
}

Document document_of(std::vector<std::uint8_t> bytes) {
    Document document;
    document.directory = read_icon_directory(bytes.data(), bytes.size());
    document.bytes = std::move(bytes);
    document.images.clear();
    for (std::size_t i = 0; i < document.directory.images.size(); ++i) {
        DocumentImage image{};
        image.entry = static_cast<int>(i);
        image.read = false;
        image.view = !document.directory.images[i].editable;
        document.images.push_back(image);
    }
    return document;
}

std::vector<std::uint8_t> image_bytes(const Document& document, int entry) {
    const DirectoryEntry& e = document.directory.images[static_cast<std::size_t>(entry)].entry;
    return {document.bytes.begin() + e.offset, document.bytes.begin() + e.offset + e.bytes};
}

TEST(ImageMaking, AOneImageFileGainsAnImageAndKeepsItsBytes) {
    IconImage picture = filled(32, 12);
    picture.pixels[0] = screen_ink;
    const IconFileBytes file = encode_icon_bytes(picture, palette_a);
    Document document;
    document.images[0].picture = picture;
    document.single_file = file;
    EXPECT_EQ(lacking_sides(document), (std::vector<int>{16, 48}));
    ASSERT_EQ(add_lacking_image(document, lenient_masked), 16);
    ASSERT_EQ(document.directory.images.size(), 2u);
    EXPECT_FALSE(making_drops_bytes(document));
    EXPECT_EQ(image_bytes(document, 0), std::vector<std::uint8_t>(file.begin() + 22, file.end()));
    EXPECT_TRUE(document.directory.images[1].editable);
    EXPECT_EQ(document.shown, 1);
    EXPECT_EQ(shown_image(document).change, Changed);
    EXPECT_EQ(int{shown_image(document).picture.pixels[0]}, 12) << "one masked pixel in four is opaque";
    EXPECT_EQ(document.bytes.size(), 6u + 2 * 16 + 744 + 40 + 64 + 16 * (8 + 4));
}

TEST(ImageMaking, SyncAndRemoveKeepEveryOtherImagesBytes) {
    const icon_test::Bytes four = icon_test::bitmap_image(32, 4, 1);
    const icon_test::Bytes eight = icon_test::bitmap_image(32, 8, 2);
    const icon_test::Bytes eight16 = icon_test::bitmap_image(16, 8, 3);
    Document document = document_of(icon_test::multi_icon_file({four, eight, eight16}, 0, 5));
    read_file_image(document, document.images[0], lenient_masked);
    document.images[1].read = document.images[2].read = true;
    EXPECT_TRUE(making_drops_bytes(document)) << "the trailing bytes";
    ASSERT_EQ(images_out_of_step(document), 1);
    ASSERT_EQ(bring_images_in_step(document, lenient_masked), 1);
    EXPECT_EQ(image_bytes(document, 0), four);
    EXPECT_EQ(image_bytes(document, 2), eight16);
    EXPECT_EQ(image_bytes(document, 1), encode_eight_bit_image(document.images[0].picture));
    document.shown = 1;
    ASSERT_TRUE(remove_shown_image(document, lenient_masked));
    ASSERT_EQ(document.directory.images.size(), 2u);
    EXPECT_EQ(image_bytes(document, 0), four);
    EXPECT_EQ(image_bytes(document, 1), eight16);
    EXPECT_EQ(document.images[1].entry, 1);
    document.shown = 0;
    ASSERT_TRUE(remove_shown_image(document, lenient_masked));
    EXPECT_FALSE(remove_shown_image(document, lenient_masked)) << "never the last one";
}

} // namespace
