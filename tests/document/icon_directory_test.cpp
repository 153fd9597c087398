// The directory reader over small files built for each case: where images lie,
// what their own headers say, and which entries say otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "document/icon_directory.h"
#include "support/multi_icon_bytes.h"

using namespace pixolant;

namespace {

using icon_test::bitmap_image;
using icon_test::Bytes;
using icon_test::entry_at;
using icon_test::multi_icon_file;
using icon_test::png_image_stub;
using icon_test::put_le;

struct ImageExpected {
    ImageFormat format;
    // The test images are square, so one number stands for both width and height. It is not
    // compared when the format is Unknown.
    std::uint32_t side;
    std::uint16_t bit_count;
    // True when the entry's byte range lies wholly between the end of the directory and the end of
    // the file and is not empty.
    bool inside;
    bool overlaps;
    // Depends on the image's own header and on its bytes being whole and unshared; a wrong width
    // or bit count in the entry does not take it away.
    bool editable;
    // Bit flags for the entry fields that contradict the image, such as EntryWidth | EntryPlanes;
    // 0 when nothing does.
    std::uint8_t disagreeing;
};

struct DirectoryCase {
    const char* name;
    // Builds the file when the test runs; a named function such as usual_three and a lambda both
    // fit.
    std::function<Bytes()> build;
    DirectoryOutcome outcome;
    // Index into images, counted from 0, or no_image when none can be edited.
    int edited;
    std::vector<ImageExpected> images;
    // Bytes between the directory and the last image that no inside entry covers; what follows the
    // last image counts as trailing_bytes instead.
    std::size_t gap_bytes;
    std::size_t trailing_bytes;
};

// GoogleTest finds this by argument lookup and prints the case name; without it a failing case
// would be shown as a dump of the struct's raw bytes.
void PrintTo(const DirectoryCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr ImageExpected four_bit_32{ImageFormat::Bitmap, 32, 4, true, false, true, 0};
constexpr ImageExpected four_bit_16{ImageFormat::Bitmap, 16, 4, true, false, true, 0};
// An entry that points outside has no image header to read, so its format stays Unknown and
// nothing can disagree with it.
constexpr ImageExpected outside{ImageFormat::Unknown, 0, 0, false, false, false, 0};

// The layout behind the numbers below: the directory takes 6 + 3 x 16 = 54 bytes, then come images
// of 744, 296 and 9640 bytes at offsets 54, 798 and 1094, 10734 bytes in all.
Bytes usual_three() {
    return multi_icon_file({bitmap_image(32, 4, 1), bitmap_image(16, 4, 2), bitmap_image(48, 32, 3)});
}

// Takes the file by value and returns the changed copy, so calls can be nested to change several
// fields. The value is written with its low byte first.
Bytes with(Bytes file, std::size_t offset, std::size_t size, std::uint32_t value) {
    put_le(file, offset, size, value);
    return file;
}

// EntryPastTheEnd moves the first image to 10034, and 10034 + 744 passes the end at 10734; its old
// 744 bytes become a gap. In EntrySizeWrapsRound, 0xFFFFFFF0 + 0x20 would come to 0x10 in 32 bits
// and look harmless, so the end must be worked out without wrapping. OverlappingImages stretches
// the first entry to 54 + 844 = 898, past the second image's start at 798, and neither can then be
// edited. CountZero leaves a directory of 6 bytes with the rest trailing, while 65535 entries
// would need 1048566 bytes.
const DirectoryCase directory_cases[] = {
    {"UsualThree", usual_three, DirectoryOutcome::Read, 0,
     {four_bit_32, four_bit_16, {ImageFormat::Bitmap, 48, 32, true, false, false, 0}}, 0, 0},
    {"SixteenFirstStillEditsThirtyTwo",
     [] { return multi_icon_file({bitmap_image(16, 4, 1), bitmap_image(32, 4, 2)}); },
     DirectoryOutcome::Read, 1, {four_bit_16, four_bit_32}, 0, 0},
    {"OnlySixteen", [] { return multi_icon_file({bitmap_image(16, 4, 1), bitmap_image(32, 8, 2)}); },
     DirectoryOutcome::Read, 0, {four_bit_16, {ImageFormat::Bitmap, 32, 8, true, false, false, 0}}, 0, 0},
    {"OtherDepthsOnly", [] { return multi_icon_file({bitmap_image(32, 8, 1), bitmap_image(64, 4, 2)}); },
     DirectoryOutcome::Read, no_image,
     {{ImageFormat::Bitmap, 32, 8, true, false, false, 0}, {ImageFormat::Bitmap, 64, 4, true, false, false, 0}},
     0, 0},
    {"EntryPastTheEnd", [] { return with(usual_three(), entry_at(0) + 12, 4, 10734 - 700); },
     DirectoryOutcome::Read, 1, {outside, four_bit_16, {ImageFormat::Bitmap, 48, 32, true, false, false, 0}},
     744, 0},
    {"EntrySizeWrapsRound",
     [] { return with(with(usual_three(), entry_at(0) + 12, 4, 0xFFFFFFF0u), entry_at(0) + 8, 4, 0x20); },
     DirectoryOutcome::Read, 1, {outside, four_bit_16, {ImageFormat::Bitmap, 48, 32, true, false, false, 0}},
     744, 0},
    {"EntryIntoTheDirectory", [] { return with(usual_three(), entry_at(1) + 12, 4, 6); },
     DirectoryOutcome::Read, 0, {four_bit_32, outside, {ImageFormat::Bitmap, 48, 32, true, false, false, 0}},
     296, 0},
    {"EntryOfNoBytes", [] { return with(usual_three(), entry_at(0) + 8, 4, 0); }, DirectoryOutcome::Read, 1,
     {outside, four_bit_16, {ImageFormat::Bitmap, 48, 32, true, false, false, 0}}, 744, 0},
    {"OverlappingImages", [] { return with(usual_three(), entry_at(0) + 8, 4, 744 + 100); },
     DirectoryOutcome::Read, no_image,
     {{ImageFormat::Bitmap, 32, 4, true, true, false, EntryBytes},
      {ImageFormat::Bitmap, 16, 4, true, true, false, 0},
      {ImageFormat::Bitmap, 48, 32, true, false, false, 0}},
     0, 0},
    {"TwoEntriesOneImage",
     [] {
         const Bytes file = usual_three();
         // Only the offset is copied, so the third entry still claims 9640 bytes: from 798 it ends
         // at 10438, which leaves 10734 - 10438 = 296 trailing bytes. It now finds the 16 x 16
         // image's header, which contradicts its width, height, bit count and size.
         return with(file, entry_at(2) + 12, 4, icon_test::get_le(file, entry_at(1) + 12, 4));
     },
     DirectoryOutcome::Read, 0,
     {four_bit_32, {ImageFormat::Bitmap, 16, 4, true, true, false, 0},
      {ImageFormat::Bitmap, 16, 4, true, true, false, EntryWidth | EntryHeight | EntryBitCount | EntryBytes}},
     0, 296},
    {"CountZero", [] { return with(usual_three(), 4, 2, 0); }, DirectoryOutcome::Read, no_image, {}, 0,
     3 * 16 + 744 + 296 + 9640},
    {"Count65535CutShort", [] { return with(usual_three(), 4, 2, 65535); }, DirectoryOutcome::DirectoryCut,
     no_image, {}, 0, 0},
    {"EntryThatLies",
     [] { return with(with(usual_three(), entry_at(0) + 2, 1, 8), entry_at(0) + 6, 2, 8); },
     DirectoryOutcome::Read, 0,
     {{ImageFormat::Bitmap, 32, 4, true, false, true, EntryColours | EntryBitCount}, four_bit_16,
      {ImageFormat::Bitmap, 48, 32, true, false, false, 0}},
     0, 0},
    {"EntryOfOtherSize", [] { return with(with(usual_three(), entry_at(0), 1, 16), entry_at(0) + 4, 2, 2); },
     DirectoryOutcome::Read, 0,
     {{ImageFormat::Bitmap, 32, 4, true, false, true, EntryWidth | EntryPlanes}, four_bit_16,
      {ImageFormat::Bitmap, 48, 32, true, false, false, 0}},
     0, 0},
    {"ZerosInTheEntryAreNoDisagreement",
     [] {
         Bytes file = usual_three();
         // The first eight bytes of an entry hold width, height, colours, a reserved byte, planes
         // and bit count. A zero there counts as not stated; size and offset follow and stay
         // valid.
         for (std::size_t field = 0; field < 8; ++field) file[entry_at(0) + field] = 0;
         return file;
     },
     DirectoryOutcome::Read, 0, {four_bit_32, four_bit_16, {ImageFormat::Bitmap, 48, 32, true, false, false, 0}},
     0, 0},
    {"ImageCutByItsEntry", [] { return with(usual_three(), entry_at(0) + 8, 4, 700); }, DirectoryOutcome::Read,
     1,
     {{ImageFormat::Bitmap, 32, 4, true, false, false, EntryBytes}, four_bit_16,
      {ImageFormat::Bitmap, 48, 32, true, false, false, 0}},
     44, 0},
    {"ExtraBytesInTheResource",
     [] {
         Bytes image = bitmap_image(32, 4, 1);
         // The entry then covers 752 bytes while the image's header accounts for 744. Surplus
         // bytes are reported as EntryBytes but leave the image editable, unlike the 700 bytes of
         // ImageCutByItsEntry, which are too few.
         image.insert(image.end(), 8, 0xAA);
         return multi_icon_file({image});
     },
     DirectoryOutcome::Read, 0, {{ImageFormat::Bitmap, 32, 4, true, false, true, EntryBytes}}, 0, 0},
    {"GapsBetweenImages",
     [] { return multi_icon_file({bitmap_image(32, 4, 1), bitmap_image(16, 4, 2)}, 5); },
     DirectoryOutcome::Read, 0, {four_bit_32, four_bit_16}, 10, 0},
    {"TrailingBytes", [] { return multi_icon_file({bitmap_image(32, 4, 1), bitmap_image(16, 4, 2)}, 0, 7); },
     DirectoryOutcome::Read, 0, {four_bit_32, four_bit_16}, 0, 7},
    {"PngImage", [] { return multi_icon_file({png_image_stub(64), bitmap_image(32, 4, 1)}); },
     DirectoryOutcome::Read, 1, {{ImageFormat::Png, 64, 32, true, false, false, 0}, four_bit_32}, 0, 0},
    {"PngWithAnEntryOfEightBits",
     [] { return with(multi_icon_file({png_image_stub(48)}), entry_at(0) + 6, 2, 8); },
     DirectoryOutcome::Read, no_image, {{ImageFormat::Png, 48, 32, true, false, false, EntryBitCount}}, 0, 0},
    {"CompressedFourBit",
     [] {
         Bytes image = bitmap_image(32, 4, 1);
         // Offset 16 in the bitmap header is the compression field, and 2 means run-length coded
         // 4-bit pixels. Size and depth still agree with the entry, so only editable changes.
         put_le(image, 16, 4, 2);
         return multi_icon_file({image});
     },
     DirectoryOutcome::Read, no_image, {{ImageFormat::Bitmap, 32, 4, true, false, false, 0}}, 0, 0},
    {"EightPaletteEntries",
     [] {
         Bytes image = bitmap_image(32, 4, 1);
         // Offset 32 in the bitmap header is the number of palette colours used. Eight entries
         // instead of sixteen make the image 32 bytes shorter by its own header, 712 against the
         // entry's 744, hence EntryBytes.
         put_le(image, 32, 4, 8);
         return multi_icon_file({image});
     },
     DirectoryOutcome::Read, no_image, {{ImageFormat::Bitmap, 32, 4, true, false, false, EntryBytes}}, 0, 0},
    {"Os2ColourIcon", [] { return Bytes{'C', 'I', 26, 0, 0, 0, 0, 0, 0, 0}; }, DirectoryOutcome::Os2Icon,
     no_image, {}, 0, 0},
    {"Os2BitmapArray", [] { return Bytes{'B', 'A', 40, 0, 0, 0, 0, 0}; }, DirectoryOutcome::Os2Icon, no_image,
     {}, 0, 0},
    {"WindowsBitmap", [] { return Bytes{'B', 'M', 40, 0, 0, 0, 0, 0}; }, DirectoryOutcome::NotIcon, no_image,
     {}, 0, 0},
    {"CursorFile", [] { return with(usual_three(), 2, 2, 2); }, DirectoryOutcome::NotIcon, no_image, {}, 0, 0},
    {"ShorterThanADirectory", [] { return Bytes{0, 0, 1, 0, 1}; }, DirectoryOutcome::NotIcon, no_image, {}, 0,
     0},
};

class DirectoryCases : public ::testing::TestWithParam<DirectoryCase> {};

// Builds the file, reads its directory once and compares the outcome, the image chosen for
// editing, every entry and the leftover bytes with the case.
TEST_P(DirectoryCases, LocateAndClassifyEachImage) {
    const DirectoryCase& c = GetParam();
    const Bytes file = c.build();
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size());
    ASSERT_EQ(directory.outcome, c.outcome);
    // Checked before the early return, so a file that is refused must also answer no_image.
    EXPECT_EQ(edited_image(directory), c.edited);
    if (c.outcome != DirectoryOutcome::Read) return;
    // The loop below indexes both lists, so they must have the same length.
    ASSERT_EQ(directory.images.size(), c.images.size());
    for (std::size_t i = 0; i < c.images.size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(i + 1));
        const IconDirectoryImage& image = directory.images[i];
        const ImageExpected& expected = c.images[i];
        EXPECT_EQ(image.inside, expected.inside);
        EXPECT_EQ(image.overlaps, expected.overlaps);
        EXPECT_EQ(image.format, expected.format);
        // Without a recognised format there is no image header, so size and depth have nothing to
        // be compared with.
        if (expected.format != ImageFormat::Unknown) {
            EXPECT_EQ(image.width, expected.side);
            EXPECT_EQ(image.height, expected.side);
            EXPECT_EQ(image.bit_count, expected.bit_count);
        }
        EXPECT_EQ(image.editable, expected.editable);
        EXPECT_EQ(image.disagreeing, expected.disagreeing);
    }
    EXPECT_EQ(directory.gap_bytes, c.gap_bytes);
    EXPECT_EQ(directory.trailing_bytes, c.trailing_bytes);
}

// GoogleTest takes these names into the test names, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, DirectoryCases, ::testing::ValuesIn(directory_cases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// The image a file opens on: its first 32 x 32 16-colour image, else its
// first 48 x 48, else its first 16 x 16; other depths and sizes never.
// Cursor files: taken only when asked for, each entry's planes and bit count
// its hot spot and so never a disagreement; the odd entries of real cursors.
struct CursorCase {
    const char* name;
    std::function<Bytes()> build;
    DirectoryOutcome outcome;
    // What the directory should report about itself; it stays false for icons and for files that
    // are refused.
    bool cursor;
    int edited;
    // This and the next field describe the first entry only, the one the cases alter.
    bool first_inside;
    std::uint8_t first_disagreeing;
};

void PrintTo(const CursorCase& c, std::ostream* out) {
    *out << c.name;
}

// usual_three as a cursor, its first entry's hot spot (5, 3).
Bytes usual_cursor() {
    // The word at offset 2 is the file type, 2 for cursors. Offsets 4 and 6 of an entry, planes
    // and bit count in an icon, hold the hot spot's x and y in a cursor.
    return with(with(with(usual_three(), 2, 2, 2), entry_at(0) + 4, 2, 5), entry_at(0) + 6, 2, 3);
}

// In HotSpotIsNoDisagreement the values 5 and 3 stand where an icon entry would give planes and
// bit count, and must not be held against the image. An entry of 100000 bytes runs past the file
// and is not inside. One of 8 bytes is inside but too short for the 40-byte bitmap header, so it
// has nothing to disagree with; in both cases the 16 x 16 image is edited instead.
const CursorCase cursor_cases[] = {
    {"HotSpotIsNoDisagreement", usual_cursor, DirectoryOutcome::Read, true, 0, true, 0},
    {"IconStaysAnIcon", usual_three, DirectoryOutcome::Read, false, 0, true, 0},
    {"TypeThree", [] { return with(usual_three(), 2, 2, 3); }, DirectoryOutcome::NotIcon, false, no_image, false,
     0},
    {"ZeroByZeroEntryOverThirtyTwo",
     [] { return with(with(usual_cursor(), entry_at(0), 1, 0), entry_at(0) + 1, 1, 0); }, DirectoryOutcome::Read,
     true, 0, true, 0},
    {"BytesBeyondTheFile", [] { return with(usual_cursor(), entry_at(0) + 8, 4, 100000); },
     DirectoryOutcome::Read, true, 1, false, 0},
    {"BytesBeyondTheImage",
     [] {
         Bytes image = bitmap_image(32, 4, 1);
         image.insert(image.end(), 8, 0xAA);
         return with(multi_icon_file({image}), 2, 2, 2);
     },
     DirectoryOutcome::Read, true, 0, true, EntryBytes},
    {"BytesShortOfAHeader", [] { return with(usual_cursor(), entry_at(0) + 8, 4, 8); }, DirectoryOutcome::Read,
     true, 1, true, 0},
};

class CursorCases : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorCases, ReadWhenAskedForWithTheirHotSpots) {
    const CursorCase& c = GetParam();
    const Bytes file = c.build();
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size(), DirectoryKinds::IconsAndCursors);
    ASSERT_EQ(directory.outcome, c.outcome);
    EXPECT_EQ(directory.cursor, c.cursor);
    EXPECT_EQ(edited_image(directory), c.edited);
    // Past this point there is at least one image in every case, which images[0] relies on.
    if (c.outcome != DirectoryOutcome::Read) return;
    const IconDirectoryImage& first = directory.images[0];
    EXPECT_EQ(first.inside, c.first_inside);
    EXPECT_EQ(first.disagreeing, c.first_disagreeing);
    // Without asking, a cursor is no icon file, as ever.
    const IconFileDirectory icons_only = read_icon_directory(file.data(), file.size());
    // The same bytes read with the default kinds: a cursor is refused, and an icon gives the same
    // outcome as before.
    EXPECT_EQ(icons_only.outcome, c.cursor ? DirectoryOutcome::NotIcon : c.outcome);
}

INSTANTIATE_TEST_SUITE_P(Files, CursorCases, ::testing::ValuesIn(cursor_cases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(IconFileDirectory, CursorHotSpotsAreTheEntriesPlanesAndBitCounts) {
    // The third image is 48 pixels wide, so x = 47 is its last column, and y = 0 shows that a zero
    // is passed on as a coordinate.
    const Bytes file = with(with(usual_cursor(), entry_at(2) + 4, 2, 47), entry_at(2) + 6, 2, 0);
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size(), DirectoryKinds::IconsAndCursors);
    ASSERT_EQ(directory.outcome, DirectoryOutcome::Read);
    const HotSpot first = hot_spot_of(directory.images[0].entry);
    const HotSpot third = hot_spot_of(directory.images[2].entry);
    EXPECT_EQ(first.x, 5);
    EXPECT_EQ(first.y, 3);
    EXPECT_EQ(third.x, 47);
    EXPECT_EQ(third.y, 0);
    for (const IconDirectoryImage& image : directory.images) EXPECT_EQ(image.disagreeing, 0);
}

TEST(IconFileDirectory, OpensOnThirtyTwoThenFortyEightThenSixteen) {
    // The preferred size decides before the order in the file: in the first case 32 x 32 wins from
    // the last place. In the second the 32 x 32 image has 8 bits and is passed over, and of the
    // two 48 x 48 images the earlier one, index 2, is taken.
    const struct {
        const char* name;
        std::vector<Bytes> images;
        int edited;
    } cases[] = {
        {"all three", {bitmap_image(16, 4, 1), bitmap_image(48, 4, 2), bitmap_image(32, 4, 3)}, 2},
        {"48 before 16", {bitmap_image(16, 4, 1), bitmap_image(32, 8, 2), bitmap_image(48, 4, 3),
                          bitmap_image(48, 4, 4)}, 2},
        {"48 alone", {bitmap_image(48, 8, 1), bitmap_image(48, 4, 2)}, 1},
        {"not 64", {bitmap_image(64, 4, 1), bitmap_image(16, 4, 2)}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = multi_icon_file(c.images);
        const IconFileDirectory directory = read_icon_directory(file.data(), file.size());
        EXPECT_EQ(edited_image(directory), c.edited);
        for (std::size_t i = 0; i < c.images.size(); ++i) {
            const IconDirectoryImage& image = directory.images[i];
            // More images can be editable than the one the file opens on: any 4-bit image here up
            // to 48 pixels wide, but not the 64 x 64 one.
            EXPECT_EQ(image.editable, image.bit_count == 4 && image.width <= 48) << "image " << i;
        }
    }
}

TEST(IconFileDirectory, AllOf65535EntriesAreRead) {
    Bytes file = multi_icon_file({bitmap_image(16, 4, 1)});
    // Set before the first 22 bytes, header and first entry, are copied into big, so the count
    // goes along with them.
    put_le(file, 4, 2, 65535);
    const std::size_t directory_end = 6 + 16 * 65535;
    const std::size_t image_at = file.size() - 296;
    // Zeroed entries claim no bytes and so are not inside, which holds for all but the first and
    // the last entry set below.
    Bytes big(directory_end, 0);
    std::copy(file.begin(), file.begin() + 22, big.begin());
    put_le(big, entry_at(0) + 12, 4, static_cast<std::uint32_t>(directory_end));
    big.insert(big.end(), file.begin() + static_cast<std::ptrdiff_t>(image_at), file.end());
    // The last entry is pointed at the same 296 bytes as the first. Finding that both overlap
    // takes a comparison that reaches from one end of the list to the other, and with the only
    // image shared nothing is left to edit.
    put_le(big, entry_at(65534), 1, 16);
    put_le(big, entry_at(65534) + 8, 4, 296);
    put_le(big, entry_at(65534) + 12, 4, static_cast<std::uint32_t>(directory_end));
    const IconFileDirectory directory = read_icon_directory(big.data(), big.size());
    ASSERT_EQ(directory.outcome, DirectoryOutcome::Read);
    ASSERT_EQ(directory.images.size(), 65535u);
    EXPECT_TRUE(directory.images[0].overlaps);
    EXPECT_TRUE(directory.images[65534].overlaps);
    EXPECT_FALSE(directory.images[1].inside);
    EXPECT_EQ(edited_image(directory), no_image);
}

TEST(IconFileDirectory, FileOverTheLimitIsNotLookedAt) {
    const std::uint8_t one_byte[1] = {0};
    // A read of the bytes would go far past the one byte there is.
    EXPECT_EQ(read_icon_directory(one_byte, icon_file_limit + 1).outcome, DirectoryOutcome::TooLarge);
    // A file of exactly the limit is still read. The zeros appended after the image are only
    // trailing bytes, and image 0 remains the one to edit.
    const Bytes at_limit = [] {
        Bytes file = multi_icon_file({bitmap_image(32, 4, 1)});
        file.resize(icon_file_limit, 0);
        return file;
    }();
    const IconFileDirectory directory = read_icon_directory(at_limit.data(), at_limit.size());
    EXPECT_EQ(directory.outcome, DirectoryOutcome::Read);
    EXPECT_EQ(edited_image(directory), 0);
}

} // namespace
