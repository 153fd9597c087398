/*
 * Checks that a 766-byte icon file and the in-memory image turn into each other as the format
 * demands: header bytes 0 to 66, palette up to 125, packed pixels from 126 and mask from 638.
 * Files are composed from independent palette tables, decoded into a shared test document, and
 * then compared pixel by pixel or encoded again and compared byte by byte. The document outlives a
 * single test, so it is reset before each one, and again inside loops where leftovers could hide a
 * failure. Refused files must leave both the pixels and the palette in force as they were.
 */
#include "document/icon_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

#include "support/document_icon_bytes.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

using icon_test::all_indices_pattern;
using icon_test::compose_icon_file;
using icon_test::known_palettes;
using Bytes = std::vector<std::uint8_t>;

class IconFormatTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_test_document(); }

    // A picture and variant that a refused file must leave as they were.
    void prepare_untouched_state() {
        // The fixed seed gives the same picture on every run. Palette B is put in force because
        // the files refused here carry palette A, so a decoder that set the palette before it
        // finished checking would be caught.
        std::mt19937 random(7);
        test_picture() = icon_test::random_image(random);
        test_image().palette = {&variant_b, {}};
        before = test_picture();
    }
    // Means something only after prepare_untouched_state, which fills the snapshot compared here.
    void expect_untouched_state() {
        EXPECT_EQ(before, test_picture());
        EXPECT_EQ(test_image().palette.variant, &variant_b);
    }

    static Bytes standard_file() {
        return compose_icon_file(known_palettes[0].rgb, all_indices_pattern());
    }
    // Copies the encoder's result into a vector so that it compares directly with composed files.
    static Bytes encoded() {
        const auto file = encode_icon(test_image());
        return Bytes(file.begin(), file.end());
    }

    IconImage before{};
};

TEST_F(IconFormatTest, ConstantTablesAreTheFileLayout) {
    const Bytes file = standard_file();
    EXPECT_TRUE(std::equal(std::begin(IconFileHeader), std::end(IconFileHeader), file.begin()));
    EXPECT_TRUE(std::equal(std::begin(PaletteTail), std::end(PaletteTail), file.begin() + 100));
    // The two tables are paired by position, so they must keep the same order. Other tests index
    // both with one number and rely on this check.
    for (std::size_t v = 0; v < known_palettes.size(); ++v) {
        const Bytes with_palette = compose_icon_file(known_palettes[v].rgb, {});
        EXPECT_EQ(palette_variants[v].letter, known_palettes[v].letter);
        EXPECT_TRUE(std::equal(std::begin(palette_variants[v].middle),
                               std::end(palette_variants[v].middle), with_palette.begin() + 68))
            << known_palettes[v].letter;
    }
}

// One table serves both directions: encoding looks up the index of a colour, decoding the colour
// of an index. That works only if applying it twice gives the start back, as under A, where colour
// 12 goes to index 9 and index 9 to colour 12.
TEST_F(IconFormatTest, MapsOfTheWritablePalettesAreTheirOwnInverse) {
    for (const PaletteVariant* variant : {&variant_a, &variant_b}) {
        for (std::uint16_t i = 0; i < 16; ++i)
            EXPECT_EQ(variant->map[variant->map[i]], i) << variant->letter;
    }
}

TEST_F(IconFormatTest, WorkedExampleLightRedThenWhite) {
    // Rows are stored bottom up, so row 31 comes first in the file. Light red 12 becomes index 9
    // in the high four bits and white 15 stays 15 in the low four, which makes 0x9F.
    mark_pixel(test_picture(), 0, 31, 12);
    mark_pixel(test_picture(), 1, 31, 15);
    EXPECT_EQ(encode_icon(test_image())[126], 0x9F);
}

TEST_F(IconFormatTest, EncodedFileIsHeaderPaletteImageAndZeroMask) {
    test_picture().pixels[0] = 12;
    for (const PaletteVariant* variant : {&variant_a, &variant_b}) {
        test_image().palette.variant = variant;
        const auto file = encode_icon(test_image());
        EXPECT_TRUE(std::equal(std::begin(IconFileHeader), std::end(IconFileHeader), file.begin()));
        EXPECT_TRUE(
            std::equal(std::begin(variant->middle), std::end(variant->middle), file.begin() + 68));
        EXPECT_TRUE(std::equal(std::begin(PaletteTail), std::end(PaletteTail), file.begin() + 100));
        // Light red sits at index 9 in both writable palettes, and the black neighbour fills the
        // low four bits with 0, so one expected byte serves A and B.
        EXPECT_EQ(file[126], 0x90);
        // The 512 bytes of packed pixels start at 126, so the mask starts at 638 and runs to the
        // end of the file.
        EXPECT_TRUE(
            std::all_of(file.begin() + 638, file.end(), [](std::uint8_t b) { return b == 0; }));
    }
}

TEST_F(IconFormatTest, WrongCountsAreRefusedUntouched) {
    Bytes file = standard_file();
    // The extra byte keeps the count of 767 inside the buffer.
    file.push_back(0);
    prepare_untouched_state();
    // The counts include a file that ends right after the header, 67, and one byte too few and too
    // many around 766.
    for (std::size_t count : std::initializer_list<std::size_t>{0, 1, 67, 765, 767}) {
        EXPECT_EQ(decode_icon(test_image(), file.data(), count, load_rules), DecodeOutcome::WrongSize) << count;
    }
    // A null pointer is refused even when the count is right, with the same outcome as a wrong
    // count.
    EXPECT_EQ(decode_icon(test_image(), nullptr, 766, load_rules), DecodeOutcome::WrongSize);
    EXPECT_EQ(decode_icon(test_image(), nullptr, 0, load_rules), DecodeOutcome::WrongSize);
    expect_untouched_state();
}

TEST_F(IconFormatTest, ShortBufferIsNeverReadPastItsCount) {
    // Exactly as many bytes as the count says, so a sanitizer sees any read beyond.
    const Bytes file = standard_file();
    // 66 ends one byte before the header does, and 765 one byte before the file does.
    for (std::size_t count : std::initializer_list<std::size_t>{1, 66, 765}) {
        const auto exact = std::make_unique<std::uint8_t[]>(count);
        std::copy_n(file.begin(), count, exact.get());
        EXPECT_EQ(decode_icon(test_image(), exact.get(), count, load_rules), DecodeOutcome::WrongSize);
    }
}

TEST_F(IconFormatTest, EveryChangedHeaderByteIsRefusedUntouched) {
    // Prepared once and checked once after the loops, so a single refused file that changed
    // anything shows up at the end.
    prepare_untouched_state();
    for (const auto& field : icon_test::header_fields) {
        for (std::size_t offset = field.offset; offset < field.offset + field.size; ++offset) {
            // Flipping the lowest or the highest bit always yields a different value, whatever the
            // byte held.
            for (std::uint8_t flip : {std::uint8_t{0x01}, std::uint8_t{0x80}}) {
                // A fresh copy each time keeps the file wrong in exactly one byte.
                Bytes file = standard_file();
                file[offset] ^= flip;
                EXPECT_EQ(decode_icon(test_image(), file.data(), file.size(), load_rules), DecodeOutcome::HeaderBad)
                    << field.name << " at " << offset;
            }
        }
    }
    expect_untouched_state();
}

// The fields must join without gap or overlap from 0 to 67. Otherwise the test that changes each
// header byte would silently skip some.
TEST_F(IconFormatTest, HeaderFieldsCoverBytesUpTo66) {
    std::size_t next = 0;
    for (const auto& field : icon_test::header_fields) {
        EXPECT_EQ(field.offset, next) << field.name;
        next = field.offset + field.size;
    }
    EXPECT_EQ(next, 67u);
}

TEST_F(IconFormatTest, EveryVariantDecodesWithItsColours) {
    const auto indices = all_indices_pattern();
    for (std::size_t v = 0; v < known_palettes.size(); ++v) {
        SCOPED_TRACE(known_palettes[v].letter);
        // Without the reset, pixels left by the previous palette could pass for decoded ones.
        reset_test_document();
        const Bytes file = compose_icon_file(known_palettes[v].rgb, indices);
        EXPECT_EQ(decode_icon(test_image(), file.data(), file.size(), load_rules), DecodeOutcome::Loaded);
        for (std::size_t i = 0; i < indices.size(); ++i) {
            ASSERT_EQ(test_picture().pixels[i], known_palettes[v].colours[indices[i]])
                << "element " << i;
        }
    }
}

TEST_F(IconFormatTest, OnlyPaletteBSurvivesDecoding) {
    const auto indices = all_indices_pattern();
    for (std::size_t v = 0; v < known_palettes.size(); ++v) {
        SCOPED_TRACE(known_palettes[v].letter);
        // For A and B the start is the other writable palette, so the decoder has to change it to
        // pass.
        test_image().palette.variant = v == 0 ? &variant_b : &variant_a;
        const Bytes file = compose_icon_file(known_palettes[v].rgb, indices);
        ASSERT_EQ(decode_icon(test_image(), file.data(), file.size(), load_rules), DecodeOutcome::Loaded);
        // B stays B, while A and the three read-only palettes all end as A.
        const PaletteVariant& kept = v == 1 ? variant_b : variant_a;
        EXPECT_EQ(test_image().palette.variant, &kept);

        const Bytes rewritten = encoded();
        EXPECT_TRUE(
            std::equal(std::begin(kept.middle), std::end(kept.middle), rewritten.begin() + 68));
        for (std::size_t i = 0; i < 512; ++i) {
            // The expected colours come from the palette the file had, but are packed through the
            // map of the palette kept. Index bytes may therefore differ from the file's while the
            // colours stay the same.
            const auto high = known_palettes[v].colours[indices[2 * i]];
            const auto low = known_palettes[v].colours[indices[2 * i + 1]];
            ASSERT_EQ(rewritten[126 + i], kept.map[high] << 4 | kept.map[low])
                << "image byte " << i;
        }
    }
}

TEST_F(IconFormatTest, BytesOutsideTheComparedRangesAreNotLookedAt) {
    for (std::size_t v = 0; v < known_palettes.size(); ++v) {
        for (std::size_t offset :
             std::initializer_list<std::size_t>{67, 99, 100, 112, 125, 638, 765}) {
            SCOPED_TRACE(testing::Message() << known_palettes[v].letter << " offset " << offset);
            reset_test_document();
            Bytes file = compose_icon_file(known_palettes[v].rgb, all_indices_pattern());
            // 67 and 99 are the green bytes of entries 1 and 9, 100 to 125 lie in the palette
            // tail, and 638 and 765 are the ends of the mask.
            file[offset] = 0x5A;
            EXPECT_EQ(decode_icon(test_image(), file.data(), file.size(), load_rules), DecodeOutcome::Loaded);
            // At offset 638 the value 0x5A, binary 01011010, sets the mask bit of pixel 1. The
            // pixel must still show its plain colour, because these rules do not read the mask.
            EXPECT_EQ(test_picture().pixels[1], known_palettes[v].colours[all_indices_pattern()[1]]);
            EXPECT_EQ(test_image().palette.variant, v == 1 ? &variant_b : &variant_a);
        }
    }
}

TEST_F(IconFormatTest, OneByteTellsPaletteDFromA) {
    // A and D differ in one byte only: the blue byte of entry 6.
    Bytes file = standard_file();
    // Entry 6 starts at 62 + 4 * 6 = 86, and its first byte is blue.
    file[86] = 0x00;
    ASSERT_EQ(decode_icon(test_image(), file.data(), file.size(), load_rules), DecodeOutcome::Loaded);
    EXPECT_EQ(test_picture().pixels[0], known_palettes[3].colours[all_indices_pattern()[0]]);
    const auto cyans = std::count(test_picture().pixels.begin(), test_picture().pixels.end(), EgaColour{3});
    EXPECT_EQ(cyans, 0) << "entry 6 is dark green under D, never cyan";
}

TEST_F(IconFormatTest, UnrecognisedPaletteUnpacksThroughMapA) {
    // 68 and 98 are the first and last bytes compared to recognise a palette, and the other two
    // lie between them.
    for (std::size_t offset : std::initializer_list<std::size_t>{68, 86, 94, 98}) {
        SCOPED_TRACE(offset);
        reset_test_document();
        test_image().palette = {&variant_b, {}};
        // The file differs from palette B in one byte, yet map A must be used: there is no falling
        // back to the closest known palette.
        Bytes file = compose_icon_file(known_palettes[1].rgb, all_indices_pattern());
        file[offset] = 0x33;
        EXPECT_EQ(decode_icon(test_image(), file.data(), file.size(), load_rules), DecodeOutcome::LoadedUnrecognised);
        EXPECT_EQ(test_image().palette.variant, &variant_a);
        for (std::size_t i = 0; i < icon_pixels; ++i) {
            ASSERT_EQ(test_picture().pixels[i], variant_a.map[all_indices_pattern()[i]]) << i;
        }
    }
}

TEST_F(IconFormatTest, EncodeThenDecodeGivesTheSamePicture) {
    std::mt19937 random(20240601);
    for (int round = 0; round < 20; ++round) {
        const PaletteVariant& variant = round % 2 == 0 ? variant_a : variant_b;
        const IconImage picture = icon_test::random_image(random);
        test_picture() = picture;
        test_image().palette = {&variant, {}};
        const Bytes file = encoded();

        // Clears the picture and palette, so what is compared below can come only from the file
        // bytes.
        reset_test_document();
        ASSERT_EQ(decode_icon(test_image(), file.data(), file.size(), load_rules), DecodeOutcome::Loaded);
        ASSERT_TRUE(picture == test_picture()) << "round " << round;
        EXPECT_EQ(test_image().palette.variant, &variant);
    }
}

TEST_F(IconFormatTest, DecodeThenEncodeReproducesAnEncodedFile) {
    std::mt19937 random(99);
    for (const PaletteVariant* variant : {&variant_a, &variant_b}) {
        test_picture() = icon_test::random_image(random);
        test_image().palette.variant = variant;
        const Bytes file = encoded();

        reset_test_document();
        ASSERT_EQ(decode_icon(test_image(), file.data(), file.size(), load_rules), DecodeOutcome::Loaded);
        // Holds only for files the encoder wrote. Others may lose mask bits and palette bytes, as
        // the next test shows.
        EXPECT_EQ(encoded(), file) << variant->letter;
    }
}

TEST_F(IconFormatTest, ForeignFileIsRewrittenFromTheTables) {
    // The mask is filled with 0xA5, and three palette bytes that recognition skips are altered
    // below. None of them may survive, since encoding writes them from the tables.
    Bytes file = compose_icon_file(known_palettes[1].rgb, all_indices_pattern(), 0xA5);
    file[67] = 0x11;
    file[99] = 0x22;
    file[110] = 0x33;
    ASSERT_EQ(decode_icon(test_image(), file.data(), file.size(), load_rules), DecodeOutcome::Loaded);

    const Bytes rewritten = encoded();
    const Bytes expected = compose_icon_file(known_palettes[1].rgb, all_indices_pattern());
    EXPECT_EQ(rewritten, expected);
}

TEST_F(IconFormatTest, EncodingUsesPaletteAWhenNoWritablePaletteIsInForce) {
    test_picture().pixels[0] = 3; // cyan: index 6 under A, 3 under B
    // C, D and E are read but never written; an own order that is A's writes A.
    for (const ImagePalette& palette :
         {ImagePalette{&palette_variants[2], {}}, ImagePalette{&palette_variants[3], {}},
          ImagePalette{&palette_variants[4], {}}, ImagePalette{nullptr, variant_a.map}}) {
        // The last case has no variant at all, only an order of its own equal to A's, so encoding
        // must cope with a null variant.
        test_image().palette = palette;
        const auto file = encode_icon(test_image());
        EXPECT_TRUE(std::equal(std::begin(variant_a.middle), std::end(variant_a.middle),
                               file.begin() + 68));
        // Index 6 in the high four bits shows that map A was used; B would give 0x30.
        EXPECT_EQ(file[126], 0x60);
    }
}

TEST_F(IconFormatTest, ValuesBeyondTheSixteenColoursStayInsideTheMap) {
    test_picture().pixels[0] = 0x1C; // light red in the low four bits
    test_picture().pixels[1] = 0xFF;
    // 0x1C keeps its low four bits, 12, which map to 9, and 0xFF keeps 15. Used whole, 28 or 255
    // would index past the sixteen entries of the map.
    EXPECT_EQ(encode_icon(test_image())[126], 0x9F);
}

} // namespace
