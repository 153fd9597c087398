// Taking one 4-bit image out of a file of several and writing it back: an
// unchanged image gives the file back byte for byte, a changed one changes
// only its own palette, pixel and mask bits.
#include <gtest/gtest.h>

#include <cstring>

#include "document/icon_image_parts.h"
#include "support/document_icon_bytes.h"
#include "support/multi_icon_bytes.h"

using namespace pixolant;

namespace {

using icon_test::bitmap_image;
using icon_test::Bytes;

// The palette is compared as raw bytes, reserved ones included, so a rewrite that only looks the
// same does not count as equal.
bool same_parts(const ImageParts& a, const ImageParts& b) {
    return a.side == b.side && std::memcmp(a.raw.palette, b.raw.palette, sizeof a.raw.palette) == 0 &&
           a.raw.picture == b.raw.picture;
}

// The tests pick images by position: 1 (32 x 32) and 3 (16 x 16) are the editable 4-bit ones,
// while 0 has 8 bits per pixel and 2 is a PNG.
Bytes mixed_file() {
    return icon_test::multi_icon_file(
        {bitmap_image(48, 8, 1), bitmap_image(32, 4, 2), icon_test::png_image_stub(64), bitmap_image(16, 4, 3)}, 3, 5);
}

TEST(ImageParts, UnchangedImagesGiveTheFileBackByteForByte) {
    const Bytes file = mixed_file();
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size());
    int editable = 0;
    for (const IconDirectoryImage& image : directory.images) {
        ImageParts parts{};
        // Images that cannot be edited are skipped here, and the count after the loop keeps the
        // test from passing when everything is skipped.
        if (!extract_image_parts(file.data(), file.size(), image, parts)) continue;
        ++editable;
        EXPECT_EQ(parts.side, static_cast<int>(image.width));
        // Each image is spliced into a fresh copy, so a stray write is traced to the image that
        // caused it.
        Bytes copy = file;
        ASSERT_TRUE(splice_image_parts(copy.data(), copy.size(), image, parts));
        EXPECT_EQ(copy, file);
    }
    EXPECT_EQ(editable, 2);
}

TEST(ImageParts, ChangedImageChangesOnlyItsPaletteIndicesAndMaskBits) {
    const Bytes file = mixed_file();
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size());
    const IconDirectoryImage& image = directory.images[3]; // 16 x 16
    ImageParts parts{};
    ASSERT_TRUE(extract_image_parts(file.data(), file.size(), image, parts));
    // Inverts only the blue byte of each entry, leaving green, red and the reserved byte to prove
    // that they stay put.
    for (auto& entry : parts.raw.palette) entry[0] = static_cast<std::uint8_t>(entry[0] ^ 0xFF);
    // Flips all four index bits and the mask bit of each pixel, so each affected byte in the file
    // must become its exact complement.
    for (int i = 0; i < 256; ++i)
        parts.raw.picture.pixels[i] = static_cast<PixelValue>(parts.raw.picture.pixels[i] ^ (mask_bit | 0x0F));
    Bytes copy = file;
    ASSERT_TRUE(splice_image_parts(copy.data(), copy.size(), image, parts));
    // The image's bitmap header takes 40 bytes, the palette 16 * 4 = 64, and the pixels 16 * 16 /
    // 2 = 128.
    const std::size_t palette = image.entry.offset + 40;
    const std::size_t mask = palette + 64 + 128;
    for (std::size_t i = 0; i < file.size(); ++i) {
        SCOPED_TRACE("byte " + std::to_string(i));
        const bool blue = i >= palette && i < palette + 64 && (i - palette) % 4 == 0;
        const bool pixels = i >= palette + 64 && i < mask;
        // Mask rows are padded to four bytes. Sixteen pixels fill two of them, and the two padding
        // bytes must keep their values.
        const bool mask_bits = i >= mask && i < mask + 64 && (i - mask) % 4 < 2; // 2 of 4 bytes a row
        EXPECT_EQ(copy[i], blue || pixels || mask_bits ? static_cast<std::uint8_t>(~file[i]) : file[i]);
    }
    ImageParts again{};
    ASSERT_TRUE(extract_image_parts(copy.data(), copy.size(), image, again));
    EXPECT_TRUE(same_parts(again, parts));
}

TEST(ImageParts, ImagesNotEditableAreNeitherReadNorWritten) {
    Bytes file = mixed_file();
    const Bytes before = file;
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size());
    ImageParts parts{};
    // These parts are valid for image 1, so the refusals below come from the target and not from
    // the parts.
    ASSERT_TRUE(extract_image_parts(file.data(), file.size(), directory.images[1], parts));
    for (const std::size_t i : {0u, 2u}) {
        ImageParts untouched{};
        EXPECT_FALSE(extract_image_parts(file.data(), file.size(), directory.images[i], untouched));
        EXPECT_FALSE(splice_image_parts(file.data(), file.size(), directory.images[i], parts));
    }
    // A side that is not the image's, and a file shorter than the image says.
    EXPECT_FALSE(splice_image_parts(file.data(), file.size(), directory.images[3], parts));
    // The count ends 100 bytes into the image, after its 40-byte header and 60 of the 64 palette
    // bytes. The directory was read from the whole file and still describes the full image, so the
    // splice has to check the size itself.
    EXPECT_FALSE(splice_image_parts(file.data(), directory.images[1].entry.offset + 100, directory.images[1], parts));
    EXPECT_EQ(file, before);
}

TEST(ImageParts, ThirtyTwoSquareTravelsThroughTheSingleImageFile) {
    const Bytes file = mixed_file();
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size());
    ImageParts parts{};
    ASSERT_TRUE(extract_image_parts(file.data(), file.size(), directory.images[1], parts));
    const IconFileBytes single = single_image_file(parts);
    // Compares palette, pixels and mask in one go, 766 - 62 = 704 bytes. What comes before the
    // palette is left out of the comparison.
    EXPECT_EQ(std::memcmp(single.data() + palette_offset, file.data() + directory.images[1].entry.offset + 40,
                          icon_file_size - palette_offset),
              0);
    const ImageParts back = parts_of_single_image_file(single);
    EXPECT_TRUE(same_parts(back, parts));
}

} // namespace

namespace {

// Sixteen pixels, one for each index of palette E (whose dark colours are
// bright ones, so that light red shows at indices 1 and 9), the one of index
// 0 masked; a reserved byte that no save of the palette would write.
ImageParts palette_e_parts() {
    ImageParts parts{4, {}};
    const auto& e = icon_test::known_palettes[4].rgb;
    for (std::size_t i = 0; i < 16; ++i) {
        // Palette entries are stored blue first, then green and red.
        parts.raw.palette[i][0] = e[i].blue;
        parts.raw.palette[i][1] = e[i].green;
        parts.raw.palette[i][2] = e[i].red;
    }
    parts.raw.palette[5][3] = 0x77;
    parts.raw.picture = IconImage(4);
    // The raw picture holds palette indices, not colours, so pixel i shows whatever entry i holds.
    for (std::size_t i = 0; i < 16; ++i) parts.raw.picture.pixels[i] = static_cast<PixelValue>(i);
    parts.raw.picture.pixels[0] |= mask_bit;
    return parts;
}

} // namespace

TEST(ImageParts, ChangedPixelsAreRewrittenInThePaletteAsRead) {
    constexpr DecodeRules kept{true, true};
    const ImageParts read = palette_e_parts();
    // The picture as an editor would see it: colours and inks instead of indices. Each case
    // changes one pixel of it.
    const IconImage shown = decode_image_parts(read, kept).image;
    struct Case {
        const char* name;
        std::size_t pixel;
        PixelValue value;
        bool kept;
        PixelValue written; // the pixel's index and mask bit
    };
    // Pixel 0 is masked black and already reads as screen_ink, so setting it again changes
    // nothing. Pixel 2 painted light red could take index 1 or 9 and must take 1.
    const Case cases[] = {
        {"nothing changed", 0, screen_ink, true, mask_bit | 0},
        {"light red: the lowest entry that shows it", 2, 12, true, 1},
        {"a masked pixel painted inverse", 0, inverse_ink, true, mask_bit | 15},
        {"the mask taken off", 0, 0, true, 0},
        {"dark red: no entry shows it", 2, 4, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IconImage picture = shown;
        picture.pixels[c.pixel] = c.value;
        ImageParts written{};
        ASSERT_EQ(rewrite_changed_pixels(read, picture, kept, written), c.kept);
        // A refusal has no result to compare.
        if (!c.kept) continue;
        // Everything but the one pixel must match what was read, including the reserved 0x77.
        // Pixel 9 therefore keeps index 9, although index 1 shows the same light red: unchanged
        // pixels are not looked up anew.
        ImageParts expected = read;
        expected.raw.picture.pixels[c.pixel] = c.written;
        EXPECT_TRUE(same_parts(written, expected));
        EXPECT_EQ(decode_image_parts(written, kept).image, picture);
    }
    ImageParts written{};
    EXPECT_FALSE(rewrite_changed_pixels(read, shown, lenient_rules, written)) << "the picture holds no mask";
    // The parts have side 4, so a picture of side 8 cannot belong to them.
    EXPECT_FALSE(rewrite_changed_pixels(read, IconImage(8), kept, written)) << "another side";
}
