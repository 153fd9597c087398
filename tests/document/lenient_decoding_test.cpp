// Decoding under the lenient rules: which header fields may differ, and how
// palettes beyond the five known ones are shown and saved again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "document/icon_format.h"
#include "support/document_icon_bytes.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

using Bytes = std::vector<std::uint8_t>;
using icon_test::compose_icon_file;
using icon_test::FilePalette;
using icon_test::known_palettes;

// The file the other tests alter: palette A under pixels that use all sixteen indices, so a change
// to one palette entry shows in the picture.
Bytes standard_file() {
    return compose_icon_file(known_palettes[0].rgb, icon_test::all_indices_pattern());
}

// Overwrites in place, low byte first: 3780 (0x0EC4) in 4 bytes becomes C4 0E 00 00. Nothing
// checks the range, so offset + size must lie within the file.
void put(Bytes& file, std::size_t offset, std::size_t size, std::uint32_t value) {
    for (std::size_t i = 0; i < size; ++i)
        file[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// load_rules outlives a test, so TearDown puts the strict rules back; without that, later tests in
// the same program would decode leniently. The shared document is emptied beforehand, so no test
// starts with the palette or picture of another.
class LenientDecodingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_test_document();
        load_rules = lenient_rules;
    }
    void TearDown() override { load_rules = strict_rules; }
};

// One field overwritten with one value. `tolerated` speaks of the lenient rules alone: the strict
// rules must refuse every case, which also proves that each value really differs from the one we
// write.
struct HeaderCase {
    const char* field;
    std::size_t offset, size;
    std::uint32_t value;
    bool tolerated;
};

// Values as other programs write them, where they differ from ours.
const HeaderCase header_cases[] = {
    {"colour count", 8, 1, 0, true},
    {"colour count", 8, 1, 4, true},
    {"entry reserved", 9, 1, 0xFF, true},
    {"entry planes", 10, 2, 1, true},
    {"entry bit count", 12, 2, 4, true},
    {"bytes of image data", 14, 4, 0, true},
    {"bitmap image size", 42, 4, 512, true},
    {"bitmap image size", 42, 4, 0, true},
    {"horizontal resolution", 46, 4, 3780, true},
    {"vertical resolution", 50, 4, 3780, true},
    {"colours used", 54, 4, 16, true},
    {"important colours", 58, 4, 16, true},
    {"entry 0 reserved", 65, 1, 0xFF, true},
    {"reserved", 0, 2, 1, false},
    {"resource type", 2, 2, 2, false},
    {"number of images", 4, 2, 2, false},
    {"image width", 6, 1, 16, false},
    {"image height", 7, 1, 0, false},
    {"image data offset", 18, 4, 38, false},
    {"bitmap header size", 22, 4, 12, false},
    {"bitmap width", 26, 4, 16, false},
    {"bitmap height", 30, 4, 32, false},
    {"planes", 34, 2, 2, false},
    {"bits per pixel", 36, 2, 8, false},
    {"compression", 38, 4, 2, false},
};

TEST_F(LenientDecodingTest, HeaderFieldsThatDrawingDoesNotNeedMayDiffer) {
    const Bytes good = standard_file();
    const DecodedIcon reference = decode_icon_bytes(good.data(), good.size());
    for (const HeaderCase& c : header_cases) {
        SCOPED_TRACE(testing::Message() << c.field << " = " << c.value);
        // A fresh copy for each case, so exactly one field is off and a refusal can only come from
        // it.
        Bytes file = good;
        put(file, c.offset, c.size, c.value);
        EXPECT_EQ(decode_icon_bytes(file.data(), file.size(), strict_rules).outcome,
                  DecodeOutcome::HeaderBad);
        const DecodedIcon lenient = decode_icon_bytes(file.data(), file.size(), lenient_rules);
        if (!c.tolerated) {
            EXPECT_EQ(lenient.outcome, DecodeOutcome::HeaderBad);
            continue;
        }
        EXPECT_EQ(lenient.outcome, DecodeOutcome::Loaded);
        // The variant is compared by address: a header that differs must not stop palette A from
        // being recognised, nor send its pixels through another map.
        EXPECT_EQ(lenient.variant, &variant_a);
        EXPECT_TRUE(lenient.image == reference.image);
    }
}

// Goes through the header byte by byte, so a check that looks at only part of a wide field is
// caught. The names below must match those in header_fields letter for letter: one misspelt here
// counts as a required field, and the test fails for its bytes.
TEST_F(LenientDecodingTest, EveryByteOfARequiredFieldIsStillChecked) {
    const std::set<std::string> tolerated = {"colour count",
                                             "entry reserved",
                                             "entry planes",
                                             "entry bits per pixel",
                                             "bytes of image data",
                                             "image size",
                                             "horizontal resolution",
                                             "vertical resolution",
                                             "colours used",
                                             "important colours",
                                             "palette entry 0 and blue, green of entry 1"};
    for (const auto& field : icon_test::header_fields) {
        for (std::size_t offset = field.offset; offset < field.offset + field.size; ++offset) {
            Bytes file = standard_file();
            file[offset] ^= 0x10;
            const DecodeOutcome outcome =
                decode_icon_bytes(file.data(), file.size(), lenient_rules).outcome;
            // Only HeaderBad is told apart from the rest. A flipped byte in palette entry 0 or 1
            // changes a colour, so such a file may load with another outcome than Loaded and still
            // counts as tolerated.
            EXPECT_EQ(outcome == DecodeOutcome::HeaderBad, tolerated.count(field.name) == 0)
                << field.name << " at " << offset;
        }
    }
}

// Takes the palette by value, so known_palettes stays as it is and calls can be nested to replace
// several entries.
FilePalette with_entry(FilePalette palette, std::size_t index, icon_test::Rgb rgb) {
    palette[index] = rgb;
    return palette;
}

// Index i gets the colour that 15 - i has in palette A: the same sixteen colours in another order,
// so nothing needs approximating.
FilePalette reversed_standard() {
    FilePalette palette = known_palettes[0].rgb;
    std::reverse(palette.begin(), palette.end());
    return palette;
}

// Palette A's dark colours at intensity BF, its greys in the Windows order.
FilePalette bf_darks() {
    FilePalette palette = icon_test::windows_order();
    // Entries 1 to 6 only: 0 is black, 7 and 8 are the greys, and the bright colours follow. BF
    // (191) lies 63 from 80 (128) and 64 from FF (255), so each of these is still nearest its dark
    // colour, by a single step.
    for (std::size_t i = 1; i <= 6; ++i) {
        auto& e = palette[i];
        e = {std::uint8_t(e.red ? 0xBF : 0), std::uint8_t(e.green ? 0xBF : 0),
             std::uint8_t(e.blue ? 0xBF : 0)};
    }
    return palette;
}

// What an encoded document carries: the palette bytes of variant A or B, or the order the file
// came with, for which the document holds no variant.
enum class Saved { A, B, OwnOrder };

// `outcome` is that of the first load only. Whatever it is, the saved file must load again as
// Loaded.
struct PaletteCase {
    const char* what;
    FilePalette palette;
    DecodeOutcome outcome;
    Saved saved;
};

// Each palette makes a round trip: load, compare every pixel with the nearest standard colour,
// save, check which palette was written, load again and compare the pictures.
TEST_F(LenientDecodingTest, PalettesShowTheNearestColoursAndSaveAsTheyCan) {
    const auto gray = [](std::uint8_t v) { return icon_test::Rgb{v, v, v}; };
    // The greys and the blue sit on or beside the midpoints. A0 is 32 from both 80 and C0, and 40
    // is 64 from both 0 and 80; these ties go to the lower colour number, 7 before 8 and 0 before
    // 8 or 1. DF is 31 from C0 and 32 from FF, E0 the reverse. A repeated standard colour also
    // counts as approximated, since the palette then no longer holds all sixteen, and it cannot
    // keep its own order.
    const PaletteCase cases[] = {
        {"A", known_palettes[0].rgb, DecodeOutcome::Loaded, Saved::A},
        {"B", known_palettes[1].rgb, DecodeOutcome::Loaded, Saved::B},
        {"C", known_palettes[2].rgb, DecodeOutcome::Loaded, Saved::A},
        {"D", known_palettes[3].rgb, DecodeOutcome::Loaded, Saved::A},
        {"E", known_palettes[4].rgb, DecodeOutcome::Loaded, Saved::A},
        {"Windows order", icon_test::windows_order(), DecodeOutcome::Loaded, Saved::OwnOrder},
        {"reversed", reversed_standard(), DecodeOutcome::Loaded, Saved::OwnOrder},
        {"A with entry 0 white, 15 black",
         with_entry(with_entry(known_palettes[0].rgb, 0, gray(0xFF)), 15, gray(0)),
         DecodeOutcome::Loaded, Saved::OwnOrder},
        {"dark colours at BF", bf_darks(), DecodeOutcome::LoadedApproximated, Saved::A},
        {"dark grey twice", with_entry(known_palettes[0].rgb, 8, gray(0x80)),
         DecodeOutcome::LoadedApproximated, Saved::A},
        {"grey A0 between the greys, to light grey 7",
         with_entry(known_palettes[0].rgb, 1, gray(0xA0)), DecodeOutcome::LoadedApproximated,
         Saved::A},
        {"grey 40 between black and dark grey, to black",
         with_entry(known_palettes[0].rgb, 1, gray(0x40)), DecodeOutcome::LoadedApproximated,
         Saved::A},
        {"blue 40, to black", with_entry(known_palettes[0].rgb, 1, {0, 0, 0x40}),
         DecodeOutcome::LoadedApproximated, Saved::A},
        {"grey DF, to light grey", with_entry(known_palettes[0].rgb, 1, gray(0xDF)),
         DecodeOutcome::LoadedApproximated, Saved::A},
        {"grey E0, to white", with_entry(known_palettes[0].rgb, 1, gray(0xE0)),
         DecodeOutcome::LoadedApproximated, Saved::A},
    };
    const auto indices = icon_test::all_indices_pattern();
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.what);
        reset_test_document();
        const Bytes file = compose_icon_file(c.palette, indices);
        ASSERT_EQ(decode_icon(test_image(), file.data(), file.size(), load_rules), c.outcome);
        // The expected colour comes from the file's palette entry, not from the decoder's map, so
        // a wrong map cannot confirm itself.
        for (std::size_t i = 0; i < icon_pixels; ++i)
            ASSERT_EQ(test_picture().pixels[i],
                      icon_test::nearest_standard_colour(c.palette[indices[i]]))
                << "element " << i;

        const IconImage shown = test_picture();
        const auto saved = encode_icon(test_image());
        // 62 bytes are the directory (6), its entry (16) and the bitmap header (40). They are ours
        // whatever palette follows.
        EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 62, IconFileHeader));
        switch (c.saved) {
        case Saved::A:
        case Saved::B: {
            // The variant's bytes start at 68, not 62: entry 0 and the blue and green of entry 1
            // come before them.
            const PaletteVariant& variant = c.saved == Saved::A ? variant_a : variant_b;
            EXPECT_EQ(test_image().palette.variant, &variant);
            EXPECT_TRUE(std::equal(std::begin(variant.middle), std::end(variant.middle),
                                   saved.begin() + 68));
            break;
        }
        case Saved::OwnOrder:
            EXPECT_EQ(test_image().palette.variant, nullptr);
            // 62 to 638 is the palette (16 x 4 = 64 bytes) and the pixels (32 x 32 / 2 = 512
            // bytes). With its own order kept, no index needs renumbering.
            EXPECT_TRUE(std::equal(saved.begin() + 62, saved.begin() + 638, file.begin() + 62))
                << "the palette and the pixel bytes as the file had them";
            break;
        }
        // Emptied first, so that the comparison below sees only what the saved bytes bring back.
        // Approximation happens once: the saved palette holds standard colours, so even an
        // approximated file now loads as Loaded.
        reset_test_document();
        ASSERT_EQ(decode_icon(test_image(), saved.data(), saved.size(), load_rules), DecodeOutcome::Loaded);
        EXPECT_EQ(shown, test_picture()) << "saved file shows the same";
    }
}

// Neither palette touches the bytes the strict header covers, or the outcome would be HeaderBad.
// The strict rules then ignore the file's colours and take each index through A's map.
TEST_F(LenientDecodingTest, TheStrictRulesReadOtherPalettesThroughMapA) {
    for (const FilePalette& palette : {icon_test::windows_order(), bf_darks()}) {
        const Bytes file = compose_icon_file(palette, icon_test::all_indices_pattern());
        const DecodedIcon strict = decode_icon_bytes(file.data(), file.size(), strict_rules);
        EXPECT_EQ(strict.outcome, DecodeOutcome::LoadedUnrecognised);
        EXPECT_EQ(strict.variant, &variant_a);
        for (std::size_t i = 0; i < icon_pixels; ++i)
            ASSERT_EQ(strict.image.pixels[i], variant_a.map[icon_test::all_indices_pattern()[i]]);
    }
}

TEST_F(LenientDecodingTest, AnOrderThatWouldReadBackAsAKnownVariantIsSavedAsA) {
    // Palette A with two bright entries swapped: the known variants never look
    // at those, so that order written again would read back as A in other colours.
    auto palette = known_palettes[0].rgb;
    // Index 12 now has the colour of 13 and the reverse. Both are standard colours, so the file
    // loads exactly although its order cannot be saved.
    std::swap(palette[12], palette[13]);
    const auto indices = icon_test::all_indices_pattern();
    Bytes file = compose_icon_file(palette, indices);
    file[65] = 0x01; // entry 0's reserved byte: not the strict header, so no variant
    ASSERT_EQ(decode_icon(test_image(), file.data(), file.size(), load_rules), DecodeOutcome::Loaded);
    for (std::size_t i = 0; i < icon_pixels; ++i)
        ASSERT_EQ(test_picture().pixels[i], icon_test::nearest_standard_colour(palette[indices[i]]))
            << i;
    // Saving as A means the pixels are renumbered to A's indices; keeping the file's indices under
    // A's palette would exchange the two colours.
    EXPECT_EQ(test_image().palette.variant, &variant_a);

    const IconImage shown = test_picture();
    const auto saved = encode_icon(test_image());
    // The strict rules are the ones that would take the swapped order for plain A, so they do the
    // reading back. TearDown leaves them in force.
    load_rules = strict_rules;
    ASSERT_EQ(decode_icon(test_image(), saved.data(), saved.size(), load_rules), DecodeOutcome::Loaded);
    EXPECT_EQ(shown, test_picture());
}

TEST_F(LenientDecodingTest, AnOwnOrderGoesWithTheDocumentItCameWith) {
    const Bytes windows =
        compose_icon_file(icon_test::windows_order(), icon_test::all_indices_pattern());
    ASSERT_EQ(decode_icon(test_image(), windows.data(), windows.size(), load_rules), DecodeOutcome::Loaded);
    const Bytes plain = standard_file();
    // No reset between the two loads, on purpose: the second load itself must drop the order kept
    // from the first, or this plain file would be saved in the Windows order.
    ASSERT_EQ(decode_icon(test_image(), plain.data(), plain.size(), load_rules), DecodeOutcome::Loaded);
    EXPECT_EQ(test_image().palette.variant, &variant_a);
    const auto saved = encode_icon(test_image());
    EXPECT_TRUE(
        std::equal(std::begin(variant_a.middle), std::end(variant_a.middle), saved.begin() + 68));
}

} // namespace
