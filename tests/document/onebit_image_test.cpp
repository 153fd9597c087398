// A cursor's 1-bit black and white image in its four states: decoded and
// encoded exactly both ways on a small cursor holding all four, a pixel
// painted changing its two bits alone (row padding, header and palette kept),
// and images of other palettes, layouts or lengths left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "document/icon_directory.h"
#include "document/onebit_image.h"
#include "support/multi_icon_bytes.h"

using namespace pixolant;

namespace {

using icon_test::Bytes;
using icon_test::put_le;

using icon_test::four_state_cursor;
using icon_test::four_state_cursor_image;

constexpr int side = 16; // rows of 2 bytes padded to 4
constexpr std::size_t row_bytes = 4;
// Offsets within the image: 40 bytes of header and two palette entries of 4, then 16 x 4 = 64
// bytes of colour rows, so the mask starts at 112 and the image ends at 176.
constexpr std::size_t colour_rows = 40 + 8;
constexpr std::size_t mask_rows = colour_rows + side * row_bytes;

// Reads the directory anew from the bytes given, so a case that alters the entry is seen. at(0)
// throws if no image was read, which fails the test instead of reading past the end.
IconDirectoryImage image_of(const Bytes& file) {
    return read_icon_directory(file.data(), file.size(), DirectoryKinds::IconsAndCursors).images.at(0);
}

// Holds for a file of one image: the 6-byte directory and a single 16-byte entry come before it.
constexpr std::size_t image_at = 6 + 16;

TEST(OnebitImage, DecodesTheFourStatesAndEncodesThemBackByteForByte) {
    const Bytes file = four_state_cursor();
    IconImage picture(0);
    ASSERT_TRUE(decode_onebit_image(file.data(), file.size(), image_of(file), picture));
    ASSERT_EQ(picture.side, side);
    // The picture's rows run bottom first, as the file's.
    const PixelValue expected[] = {0, 15, screen_ink, inverse_ink};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(picture.pixels[x], expected[x]) << x;
    for (std::size_t i = 4; i < picture.pixels.size(); ++i) ASSERT_EQ(picture.pixels[i], 0) << i;

    Bytes written = file;
    // Spoils the two pixel bytes of the first colour row, so encoding has to clear bits as well as
    // set them: the four states make that row 50 00 again. The padding is left alone, because
    // encoding keeps what it finds there.
    for (std::size_t i = image_at + colour_rows; i < image_at + colour_rows + 2; ++i) written[i] = 0xFF;
    ASSERT_TRUE(encode_onebit_image(written.data(), written.size(), image_of(written), picture));
    EXPECT_EQ(written, file);
}

TEST(OnebitImage, APaintedPixelChangesOnlyItsTwoBits) {
    const Bytes file = four_state_cursor();
    IconImage picture(0);
    ASSERT_TRUE(decode_onebit_image(file.data(), file.size(), image_of(file), picture));
    const struct {
        PixelValue value;
        std::uint8_t colour, mask;
    } cases[] = {{0, 0x00, 0x00}, {15, 0x01, 0x00}, {screen_ink, 0x00, 0x01}, {inverse_ink, 0x01, 0x01}};
    for (const auto& c : cases) {
        IconImage painted = picture;
        // Pixel 7 is the lowest bit of its row's first byte. Its neighbours in that byte are all
        // opaque black, so the expected bytes, at 74 and 138 in the file, hold this one bit or
        // nothing.
        painted.pixels[side + 7] = c.value; // the second row from the bottom, its eighth pixel
        Bytes written = file;
        ASSERT_TRUE(encode_onebit_image(written.data(), written.size(), image_of(written), painted));
        Bytes expected = file;
        expected[image_at + colour_rows + row_bytes] = c.colour;
        expected[image_at + mask_rows + row_bytes] = c.mask;
        EXPECT_EQ(written, expected) << int{c.value};
    }
}

// Each case spoils one condition, and both directions must refuse it without writing anything. The
// height is stored doubled, so 34 means 17 rows for 16 columns; the short entry claims 175 bytes
// of the 176 needed.
TEST(OnebitImage, OtherImagesAndOtherValuesAreLeftAlone) {
    const Bytes file = four_state_cursor();
    IconImage picture(0);
    ASSERT_TRUE(decode_onebit_image(file.data(), file.size(), image_of(file), picture));
    struct Case {
        const char* name;
        std::size_t offset, size;
        std::uint32_t value;
    };
    const Case cases[] = {{"white then black", image_at + 40, 4, 0xFFFFFF},
                          {"grey entry", image_at + 45, 1, 0xC0},
                          {"4 bits", image_at + 14, 2, 4},
                          {"not square", image_at + 8, 4, 2 * side + 2},
                          {"compressed", image_at + 16, 4, 1},
                          {"three colours used", image_at + 32, 4, 3},
                          {"entry shorter than the mask", 6 + 8, 4,
                           static_cast<std::uint32_t>(four_state_cursor_image().size() - 1)}};
    for (const Case& c : cases) {
        Bytes odd = file;
        put_le(odd, c.offset, c.size, c.value);
        IconImage untouched(3);
        EXPECT_FALSE(decode_onebit_image(odd.data(), odd.size(), image_of(odd), untouched)) << c.name;
        EXPECT_EQ(untouched, IconImage(3)) << c.name;
        const Bytes before = odd;
        // The picture itself is valid here, so the refusal comes from the image alone.
        EXPECT_FALSE(encode_onebit_image(odd.data(), odd.size(), image_of(odd), picture)) << c.name;
        EXPECT_EQ(odd, before) << c.name;
    }
    IconImage coloured = picture;
    coloured.pixels[9] = 12;
    Bytes written = file;
    // Gives the offending value, or 0 if there is none; 0 is itself one of the four states, so it
    // cannot be mistaken for an offender.
    EXPECT_EQ(first_value_outside_onebit_states(coloured), 12);
    EXPECT_EQ(first_value_outside_onebit_states(picture), 0);
    // One such pixel refuses the whole picture, before any of its rows reach the file.
    EXPECT_FALSE(encode_onebit_image(written.data(), written.size(), image_of(written), coloured));
    EXPECT_EQ(written, file);
    EXPECT_FALSE(encode_onebit_image(written.data(), written.size(), image_of(written), IconImage(32)));
}

} // namespace
