// `pixolant --check`: a line per file with what loading makes of it under both
// rules, the summary last, and the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/document_icon_bytes.h"
#include "support/multi_icon_bytes.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

using namespace program_test;
using icon_test::compose_icon_file;
using icon_test::known_palettes;

// Copies byte for byte from the iterators, so the zero bytes an icon is full of survive; building
// the string from a char pointer would end it at the first of them.
std::string as_text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Takes the file by value, so the caller's copy stays as it was and calls can be nested. It sets a
// single byte: writing 0 at offset 42 clears the low byte of the little-endian image size, turning
// 640 (0x0280) into 512 (0x0200).
std::vector<std::uint8_t> with_field(std::vector<std::uint8_t> file, std::size_t offset,
                                     std::uint8_t value) {
    file[offset] = value;
    return file;
}

// The fixture writes one file for each verdict the report can give a single-image icon. Tests that
// need several images or cursors add their own files to the same folder.
class CheckIconsTest : public ::testing::Test {
  protected:
    ScratchDirectory folder;

    void SetUp() override {
        const auto indices = icon_test::all_indices_pattern();
        const auto a = compose_icon_file(known_palettes[0].rgb, indices);
        // This plain icon is also the base of sizes.ico, packed.ico, short.ico and long.ico, so
        // each of those differs from a loadable file just by the change made here.
        folder.write("a.ico", as_text(a));
        // The mask byte 0x01 sets one bit in each of the 128 mask bytes (32 rows of 4), which is
        // where the report's 128 transparent pixels come from.
        folder.write("b.ico", as_text(compose_icon_file(known_palettes[1].rgb, indices, 0x01)));
        folder.write("win.ico", as_text(compose_icon_file(icon_test::windows_order(), indices)));
        auto odd = known_palettes[0].rgb;
        // A single colour that belongs to no standard palette is enough to make the strict rule
        // call the colours unrecognised and the lenient one fall back to the nearest colours.
        odd[1] = {0xBF, 0, 0};
        folder.write("odd.ico", as_text(compose_icon_file(odd, indices)));
        auto sizes = with_field(a, 42, 0x00); // bitmap image size 512
        // A second departure in the same header shows that the strict message lists both, while
        // lenient loading overlooks both.
        sizes[54] = 16;                       // colours used
        folder.write("sizes.ico", as_text(sizes));
        // Compression at 38 becomes 1, and both low bytes of the image size are cleared, giving 0.
        // The lenient rule forgives the size but not the compression, so its part of the line
        // names the compression alone.
        folder.write("packed.ico",
                     as_text(with_field(with_field(with_field(a, 38, 1), 42, 0), 43, 0)));
        // One byte short of the 766. With the 22 bytes of header and single directory entry taken
        // off, 743 are left, the number the lenient part reports.
        folder.write("short.ico", as_text(a).substr(0, 765));
        // 312 bytes are added to 766, giving 1078. The strict rule refuses on size, while the
        // lenient one loads the icon and counts the surplus.
        folder.write("long.ico", as_text(a) + std::string(312, '\0'));
        // A directory with an icon's name, which must get a line of its own instead of ending the
        // run.
        folder.make_subdirectory("sub.ico");
    }

    // Passes the names on in the order given, which is the order of the report's lines. Options
    // such as --lenient may stand among them, since they are just further arguments after --check.
    ProgramRun check(const std::vector<std::string>& names) const {
        std::vector<std::string> args = {"--check"};
        args.insert(args.end(), names.begin(), names.end());
        return run_plain(folder.path(), args, true);
    }
};

TEST_F(CheckIconsTest, ALinePerFileThenTheSummary) {
    // The report is compared whole, so order, wording and totals are all pinned. Each half of the
    // summary must add up to the 10 files: 2+2+2+2+1+1 under the strict rule and 5+1+1+1+1+1 under
    // the lenient one, where a, b, win, sizes and long load.
    const auto run = check({"a.ico", "b.ico", "win.ico", "odd.ico", "sizes.ico", "packed.ico",
                            "short.ico", "long.ico", "sub.ico", "gone.ico"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(
        run.out,
        "a.ico: loads with palette A; --lenient: the same\n"
        "b.ico: loads with palette B; --lenient: the same; mask in use: 128 pixels transparent, "
        "not kept on saving without --transparency\n"
        "win.ico: colours unrecognised, shown through palette A; --lenient: loads with its own "
        "order of the standard colours\n"
        "odd.ico: colours unrecognised, shown through palette A; --lenient: loads with the "
        "nearest standard colours\n"
        "sizes.ico: header bad: bitmap image size 512, colours used 16; --lenient: loads with "
        "palette A\n"
        "packed.ico: header bad: compression 1, bitmap image size 0; --lenient: header bad: "
        "compression 1\n"
        "short.ico: not 766 bytes: 765; --lenient: icon file cut short; 1 image: 16-colour, cut short; "
        "743 bytes after the directory\n"
        "long.ico: not 766 bytes: 1078; --lenient: loads with palette A; 1 image: 32x32 4-bit; "
        "edits 32x32 4-bit; 312 bytes after the last image\n"
        "sub.ico: not a regular file\n"
        "gone.ico: not found\n"
        "10 files: 2 load, 2 colours unrecognised, 2 header bad, 2 not 766 bytes, 1 not found, "
        "1 not a regular file; --lenient: 5 load, 1 colours approximated, 1 header bad, "
        "1 not found, 1 not a regular file, 1 icon file cut short; 1 with a mask in use\n");
}

TEST_F(CheckIconsTest, FilesOfSeveralImagesListTheirImagesAndWhatLenientOpens) {
    using icon_test::bitmap_image;
    // 0x80 again sets one bit per mask byte, so 128 pixels are transparent, this time at the left
    // of each group of eight.
    const auto single = compose_icon_file(known_palettes[0].rgb, icon_test::all_indices_pattern(), 0x80);
    auto edited = bitmap_image(32, 4, 0);
    // A single icon's bitmap header starts at 22 and takes 40 bytes, so its colours, pixels and
    // mask run from 62 to the end. Put behind the 40-byte header of the other image, they make an
    // image with palette A and a known mask, which the report can name exactly.
    std::copy(single.begin() + 62, single.end(), edited.begin() + 40);
    auto three = icon_test::multi_icon_file({bitmap_image(16, 4, 1), edited, bitmap_image(48, 32, 2)});
    // entry_at counts from 0 and the report from 1, so this is the report's entry 2. The byte at
    // offset 2 of an entry is its colour count.
    three[icon_test::entry_at(1) + 2] = 8; // an entry saying 8 colours for a 4-bit image
    folder.write("three.ico", as_text(three));
    // There is no 32x32 image here, so lenient loading falls back to the 16x16 one with 16
    // colours; the PNG is listed but not chosen.
    folder.write("small.ico", as_text(icon_test::multi_icon_file({bitmap_image(16, 4, 1), icon_test::png_image_stub(256)})));
    // Neither image has 16 colours, so both are listed and none is opened.
    folder.write("deep.ico", as_text(icon_test::multi_icon_file({bitmap_image(32, 8, 1), bitmap_image(48, 32, 2)})));
    // The explicit length of 10 keeps the zeros: without it the string would end after the third
    // byte.
    folder.write("os2.ico", std::string("CI\x1a\0\0\0\0\0\0\0", 10));
    const auto run = check({"three.ico", "small.ico", "deep.ico", "os2.ico"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out,
              "three.ico: not 766 bytes: 10734; --lenient: loads with palette A; 3 images: 16x16 4-bit, "
              "32x32 4-bit, 48x48 32-bit; edits 32x32 4-bit; entry 2 says colours 8; mask in use: 128 pixels "
              "transparent, not kept on saving without --transparency\n"
              "small.ico: not 766 bytes: 375; --lenient: loads with the nearest standard colours; 2 images: "
              "16x16 4-bit, 256x256 32-bit PNG; edits 16x16 4-bit; mask in use: 140 pixels transparent, not "
              "kept on saving without --transparency\n"
              "deep.ico: not 766 bytes: 11894; --lenient: no 16-colour image; 2 images: 32x32 8-bit, "
              "48x48 32-bit\n"
              "os2.ico: not 766 bytes: 10; --lenient: OS/2 icon (CI), not a Windows icon\n"
              "4 files: 4 not 766 bytes; --lenient: 1 load, 1 colours approximated, 1 OS/2 icon, 1 no "
              "16-colour image; 2 with a mask in use\n");
    // With --transparency the mask told is the edited image's, as that option loads it.
    const auto kept = check({"--transparency", "three.ico"});
    // The counts themselves are left open; what is checked is the text on either side of them.
    EXPECT_NE(kept.out.find("edits 32x32 4-bit; entry 2 says colours 8; mask in use: "), std::string::npos) << kept.out;
    EXPECT_NE(kept.out.find(" XOR, kept with --transparency\n"), std::string::npos) << kept.out;
    // Guards against a line of the right form whose counts are all zero, as it would be if the
    // mask of the edited image had not been read.
    EXPECT_EQ(kept.out.find("mask in use: 0 pixels transparent, 0 inverse, 0 XOR"), std::string::npos) << kept.out;
}

// A cursor's line says so under --lenient and lists each image's hot spot;
// the words without it stay as they were.
TEST_F(CheckIconsTest, CursorsNameEveryHotSpot) {
    using icon_test::bitmap_image;
    auto own = compose_icon_file(known_palettes[0].rgb, icon_test::all_indices_pattern());
    // The resource type in the file header is 1 for an icon and 2 for a cursor.
    own[2] = 2;
    // A cursor's entry keeps its hot spot in the two words where an icon's keeps planes and bit
    // count. The strict rule reads them as an icon's, hence "entry planes 5, entry bit count 3" in
    // the expected line.
    own[10] = 5; // hot spot (5, 3)
    own[11] = 0;
    own[12] = 3;
    own[13] = 0;
    folder.write("own.cur", as_text(own));
    auto two = icon_test::multi_icon_file({bitmap_image(32, 1, 1), bitmap_image(16, 1, 2)});
    two[2] = 2;
    // One 32-bit little-endian write fills both words of the hot spot: 31 in the low word is x, 7
    // in the high word is y, stored as 1F 00 07 00. The 31 is the last column of a 32-pixel image.
    icon_test::put_le(two, icon_test::entry_at(0) + 4, 4, 31u | 7u << 16);
    icon_test::put_le(two, icon_test::entry_at(1) + 4, 4, 0);
    folder.write("two.cur", as_text(two));
    const auto run = check({"own.cur", "two.cur"});
    EXPECT_EQ(run.out,
              "own.cur: header bad: resource type 2, entry planes 5, entry bit count 3; --lenient: loads with "
              "palette A; cursor of 1 image: 32x32 4-bit hot spot 5,3; edits 32x32 4-bit\n"
              "two.cur: not 766 bytes: 518; --lenient: no 16-colour image; cursor of 2 images: 32x32 1-bit "
              "hot spot 31,7, 16x16 1-bit hot spot 0,0\n"
              "2 files: 1 header bad, 1 not 766 bytes; --lenient: 1 load, 1 no 16-colour image; 0 with a mask "
              "in use\n");
}

// With --lenient each line ends in what the file holds of the sides a
// desktop asks for; the words before stay as without it.
TEST_F(CheckIconsTest, LenientTellsSizesStaleImagesAndPicks) {
    using icon_test::bitmap_image;
    // The two 32x32 images are made from different seeds, so their pictures differ and the 8-bit
    // one counts as stale beside the 4-bit one that is edited.
    auto stale = icon_test::multi_icon_file({bitmap_image(32, 4, 1), bitmap_image(32, 8, 2), icon_test::png_image_stub(256)});
    folder.write("stale.ico", as_text(stale));
    const auto plain = check({"a.ico", "stale.ico"});
    const auto run = check({"--lenient", "a.ico", "stale.ico"});
    // --lenient adds words to the lines but must not change the verdict behind the exit status.
    EXPECT_EQ(run.status, plain.status);
    const std::string a_line = "a.ico: loads with palette A; --lenient: the same";
    EXPECT_EQ(plain.out.substr(0, plain.out.find('\n')), a_line);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              a_line + "; lacks 16-colour 16x16, 48x48; no stale image; desktop picks 16: image 1 (32x32 4-bit, "
                       "scaled down), 32: image 1 (32x32 4-bit), 48: image 1 (32x32 4-bit, scaled up)");
    const std::string plain_stale = plain.out.substr(plain.out.find("stale.ico"));
    const std::string stale_line = run.out.substr(run.out.find("stale.ico"));
    // The lenient line is cut to the length of the plain one and must equal it, which shows that
    // the new words are appended and nothing before them changes.
    EXPECT_EQ(stale_line.substr(0, plain_stale.find('\n')), plain_stale.substr(0, plain_stale.find('\n')));
    // The expected text stops before the number of differing pixels, which depends on the seeds.
    EXPECT_NE(stale_line.find("; lacks 16-colour 16x16, 48x48; stale: image 2 (32x32 8-bit, "), std::string::npos)
        << stale_line;
    EXPECT_NE(stale_line.find("; desktop picks 16: image 2 (32x32 8-bit, scaled down), 32: image 2 (32x32 8-bit), "
                              "48: image 3 (256x256 32-bit PNG, scaled down)\n"),
              std::string::npos)
        << stale_line;    // Past 8 stale images the rest are counted.
    std::vector<icon_test::Bytes> many = {bitmap_image(32, 4, 1)};
    // Ten 8-bit images follow the 4-bit one, as images 2 to 11. The eight that are named end at
    // image 9, so image 10 must be absent and the line says "and 2 more".
    for (unsigned seed = 2; seed < 12; ++seed) many.push_back(bitmap_image(32, 8, seed));
    folder.write("many.ico", as_text(icon_test::multi_icon_file(many)));
    const std::string many_line = check({"--lenient", "many.ico"}).out;
    EXPECT_NE(many_line.find("image 9 (32x32 8-bit, "), std::string::npos) << many_line;
    EXPECT_EQ(many_line.find("image 10 (32x32 8-bit, "), std::string::npos) << many_line;
    EXPECT_NE(many_line.find(" pixels) and 2 more; desktop picks 16: image 2 (32x32 8-bit, scaled down)"),
              std::string::npos)
        << many_line;
}

// A directory of 65,535 entries: every fourth outside the file, the others
// all over one 32 x 32 4-bit image, every other entry saying a width of 99.
std::vector<std::uint8_t> file_of_most_entries() {
    // The largest number the directory's 16-bit count can hold. The directory alone then ends at 6
    // + 16 * 65535 = 1048566, and the one image of 744 bytes brings the file to 1049310.
    constexpr std::size_t entries = 65535;
    const auto image = icon_test::bitmap_image(32, 4, 1);
    auto file = icon_test::multi_icon_file({image});
    const std::size_t directory_end = 6 + 16 * entries;
    // The entry of a real one-image file serves as the template, so size, depth and byte count
    // agree with the image wherever they are not changed below.
    std::vector<std::uint8_t> entry(file.begin() + 6, file.begin() + 22);
    icon_test::Bytes many(directory_end, 0);
    std::copy(file.begin(), file.begin() + 6, many.begin());
    // The copied header still counts one image, so the count is overwritten.
    icon_test::put_le(many, 4, 2, entries);
    for (std::size_t i = 0; i < entries; ++i) {
        if (i % 4 == 3) continue; // an entry of zeros: no image
        std::copy(entry.begin(), entry.end(), many.begin() + static_cast<std::ptrdiff_t>(icon_test::entry_at(i)));
        // The template's offset points just behind a one-entry directory, which here would be
        // inside the long one; each copy is pointed at the shared image behind the directory
        // instead.
        icon_test::put_le(many, icon_test::entry_at(i) + 12, 4, static_cast<std::uint32_t>(directory_end));
        // With i = 3, 7, 11 and so on skipped above, the odd values left are 1, 5, 9 and so on:
        // entries 2, 6 and 10 in the report, 16384 altogether. Eight of them are spelled out and
        // 16376 counted.
        if (i % 2 == 1) many[icon_test::entry_at(i)] = 99;
    }
    many.insert(many.end(), image.begin(), image.end());
    return many;
}

// The first eight images and the first eight disagreements are spelled out and the rest tallied.
// Of the 65535 entries 16383 are zeros and 49152 share the image; less the 2 and 6 already listed,
// that leaves 16381 and 49146.
TEST_F(CheckIconsTest, ALongDirectoryIsSummarisedOnALineOfBoundedLength) {
    folder.write("many.ico", as_text(file_of_most_entries()));
    const auto run = check({"many.ico"});
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string line = run.out.substr(0, run.out.find('\n'));
    EXPECT_EQ(line,
              "many.ico: not 766 bytes: 1049310; --lenient: no 16-colour image; 65535 images: "
              "32x32 4-bit (overlapping), 32x32 4-bit (overlapping), 32x32 4-bit (overlapping), outside the file, "
              "32x32 4-bit (overlapping), 32x32 4-bit (overlapping), 32x32 4-bit (overlapping), outside the file, "
              "65527 more (49146 32x32 4-bit (overlapping), 16381 outside the file); "
              "entry 2 says width 99; entry 6 says width 99; entry 10 says width 99; entry 14 says width 99; "
              "entry 18 says width 99; entry 22 says width 99; entry 26 says width 99; entry 30 says width 99; "
              "16376 more entries disagree with their images");
    // The summary of sizes and picks is appended to the same bounded line and does not list the
    // entries again.
    const auto lenient = check({"--lenient", "many.ico"});
    EXPECT_EQ(lenient.out.substr(0, lenient.out.find('\n')),
              line + "; lacks 16-colour 16x16, 32x32, 48x48; no stale image; desktop picks 16: image 1 (32x32 "
                     "4-bit, scaled down), 32: image 1 (32x32 4-bit), 48: image 1 (32x32 4-bit, scaled up)");
}

// Status 0 means that each file loads under the strict rule, 1 that some file got a message, and 2
// that the arguments themselves were refused.
TEST_F(CheckIconsTest, ExitStatus) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"--check", "a.ico", "b.ico"}, 0}, // a mask alone is no message
        {{"--check", "a.ico", "win.ico"}, 1},    {{"--check", "gone.ico"}, 1}, {{"--check"}, 2},
        {{"--check", "--headless", "a.ico"}, 2},
    };
    for (const Case& c : cases) {
        const auto run = run_plain(folder.path(), c.args, true);
        // The last argument identifies the case when an expectation fails.
        EXPECT_EQ(run.status, c.status) << c.args.back() << ": " << run.err;
        if (c.status == 2) {
            // Refused arguments end the run before any report is printed.
            EXPECT_EQ(run.out, "");
        }
    }
}

} // namespace
