// The command-line conversions as a user runs them: many files in one run,
// a line for each failure, the rest still converted, nothing half-written,
// existing outputs kept unless --force.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/convert_png.h"
#include "document/icon_png.h"
#include "platform/dos_files/file_faults.h"
#include "support/document_icon_bytes.h"
#include "support/document_png.h"
#include "support/multi_icon_bytes.h"
#include "support/png_chunks.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

using program_test::run_plain;

// Equal arguments give equal bytes, so a test can call this again for the expected result of a
// round trip. The mask byte is repeated over the whole mask: 0 leaves the icon opaque, 0x0F makes
// half of each group of eight pixels transparent, and 0xFF makes all of it transparent.
std::string icon_bytes(std::uint8_t mask_byte = 0) {
    const auto file = icon_test::compose_icon_file(icon_test::known_palettes[3].rgb,
                                                   icon_test::all_indices_pattern(), mask_byte);
    return std::string(file.begin(), file.end());
}

// The entries a run left, without the files the test harness keeps its output in.
std::vector<std::string> left_in(const ScratchDirectory& folder) {
    // Keeps the order of the folder's listing, since the tests compare the result with an ordered
    // list.
    std::vector<std::string> names;
    for (const auto& name : folder.entries())
        if (name != ".stdout" && name != ".stderr") names.push_back(name);
    return names;
}

// The test framework builds a new fixture for each test, so each starts with an empty folder and
// no output of another test can count as existing.
class ConvertPng : public ::testing::Test {
  protected:
    ScratchDirectory folder;
};

TEST_F(ConvertPng, BatchConvertsWhatItCanAndNamesEachFailure) {
    // The mask is not empty, so the way back through the PNG also has to keep transparency.
    folder.write("good.ico", icon_bytes(0x0F));
    // Dropping the first byte leaves 765, so the size is refused before the contents matter.
    folder.write("short.ico", icon_bytes().substr(1));
    // The right size with the wrong contents gets past the size check and is refused for its
    // header.
    folder.write("text.ico", std::string(766, 'x'));
    // It stands for an input that is no file here, and is the output directory of the import
    // further down.
    folder.make_subdirectory("dir.ico");
    // An extension in capitals must be replaced like any other: the output is Other.png, not
    // Other.ICO.png.
    folder.write("Other.ICO", icon_bytes());
    std::string sized = icon_bytes();
    sized[42] = 0; // bitmap image size 512: lenient loading takes it
    folder.write("sized.ico", sized);
    // Files that convert stand at both ends of the list with the failures between them, so success
    // after a failure is tested too.
    const auto run = run_plain(folder.path(), {"--export-png", "good.ico", "short.ico", "missing.ico", "text.ico",
                                               "dir.ico", "sized.ico", "Other.ICO"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pixolant: short.ico: not 766 bytes\n"
                       "pixolant: missing.ico: not found\n"
                       "pixolant: text.ico: header bad\n"
                       "pixolant: dir.ico: not a regular file\n"
                       "pixolant: sized.ico: header bad (loads with --lenient)\n");
    EXPECT_EQ(run.out, "exported 2 of 7 files\n");
    // The listing shows that no failed input left an output or a temporary file. Capitals sort
    // before small letters, so Other comes first.
    EXPECT_EQ(left_in(folder), (std::vector<std::string>{"Other.ICO", "Other.png", "dir.ico", "good.ico", "good.png",
                                                         "short.ico", "sized.ico", "text.ico"}));

    // The icons go to another directory because good.ico still exists beside good.png and would be
    // kept without --force.
    const auto back = run_plain(folder.path(), {"--import-png", "--output-dir", "dir.ico", "good.png", "Other.png"});
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out, "imported 2 of 2 files\n");
    // The import must give back the exact bytes of the icon exported, mask included, not just the
    // same picture.
    EXPECT_EQ(read_host_file(folder.file("dir.ico/good.ico")), icon_bytes(0x0F));
    EXPECT_EQ(read_host_file(folder.file("dir.ico/Other.ico")), icon_bytes());
}

TEST_F(ConvertPng, ExistingOutputIsReplacedOnlyWithForce) {
    folder.write("a.ico", icon_bytes());
    folder.write("b.ico", icon_bytes(0xFF));
    // These contents are no PNG, so replacing the file, or merely damaging it, would show.
    folder.write("a.png", "keep me");
    const auto kept = run_plain(folder.path(), {"--export-png", "a.ico", "b.ico"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.err, "pixolant: a.ico: a.png exists (--force replaces it)\n");
    EXPECT_EQ(folder.read("a.png"), "keep me");
    EXPECT_FALSE(folder.read("b.png").empty()) << "the rest of the batch is converted";

    const auto forced = run_plain(folder.path(), {"--force", "--export-png", "a.ico"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    const std::string png = folder.read("a.png");
    // Reads the PNG back through the library, which shows that the old text was replaced by a
    // whole picture of a.ico.
    const IconPngImport back = import_icon_png(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
    EXPECT_EQ(std::string(back.icon.begin(), back.icon.end()), icon_bytes());
}

// Two inputs of one output: the second is refused, naming both, and nothing is
// written for it; with or without --force, into a directory or beside the inputs.
TEST_F(ConvertPng, ASecondInputOfTheSameOutputIsRefusedNamingBoth) {
    folder.make_subdirectory("a");
    folder.make_subdirectory("b");
    folder.make_subdirectory("out");
    // The three files have different masks, so the picture in the output tells which of them was
    // written.
    folder.write("a/x.ico", icon_bytes());
    folder.write("b/x.ico", icon_bytes(0xFF));
    // Differs from the file above in the case of its extension alone, so the test needs a file
    // system that tells the two apart.
    folder.write("b/x.ICO", icon_bytes(0x0F));
    // The pass without --force comes first. In the second, the x.png left by the first is
    // replaced, yet an output written earlier in the same run still is not.
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "--force" : "");
        // The last name is the first file again, spelled differently. It is refused as well, since
        // the outputs are what is compared.
        std::vector<std::string> args = {"--export-png", "--output-dir", "out", "a/x.ico", "b/x.ico", "./a//x.ico"};
        if (force) args.push_back("--force");
        else std::remove(folder.file("out/x.png").c_str());
        const auto run = run_plain(folder.path(), args);
        EXPECT_EQ(run.status, 1);
        const std::string output = folder.file("out/x.png"); // the directory as resolved
        EXPECT_EQ(run.err, "pixolant: b/x.ico: " + output + " is also the output of a/x.ico\n" +
                               "pixolant: ./a//x.ico: " + output + " is also the output of a/x.ico\n");
        EXPECT_EQ(run.out, "exported 1 of 3 files\n");
        const std::string png = folder.read("out/x.png");
        const IconPngImport back = import_icon_png(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
        // The mask is all 0, as in a/x.ico; if b/x.ico had won, it would be 0xFF.
        EXPECT_EQ(std::string(back.icon.begin(), back.icon.end()), icon_bytes());
    }
    // Beside the inputs the clash comes from the dropped extension: both names lead to b/x.png.
    const auto beside = run_plain(folder.path(), {"--export-png", "b/x.ico", "b/x.ICO"});
    EXPECT_EQ(beside.err, "pixolant: b/x.ICO: b/x.png is also the output of b/x.ico\n");
    EXPECT_EQ(host_entries(folder.file("b")), (std::vector<std::string>{"x.ICO", "x.ico", "x.png"}));
}

TEST_F(ConvertPng, ImportSaysHowMuchWasApproximated) {
    icon_test::RgbaPicture picture{icon_size, icon_size, {}};
    // Opaque black is a standard colour, so these pixels need no approximation.
    for (int i = 0; i < icon_pixels; ++i) picture.rgba.insert(picture.rgba.end(), {0, 0, 0, 255});
    // The first byte is the pixel's red, making it (48, 0, 0). Black is the nearest colour, at a
    // distance of the square root of 48 * 48, which is the 48.0 reported.
    picture.rgba[0] = 0x30; // one pixel 0x30 off black
    ASSERT_TRUE(icon_test::write_png(folder.file("drawn.png"), picture));
    const auto run = run_plain(folder.path(), {"--import-png", "drawn.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "drawn.png: 1 of 1024 pixels approximated, largest distance 48.0\nimported 1 of 1 files\n");
    EXPECT_EQ(folder.read("drawn.ico").size(), icon_file_size);

    // White throughout, so scaling brings in no new colours and the fitted picture needs no
    // approximation.
    icon_test::RgbaPicture small{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 0xFF)};
    ASSERT_TRUE(icon_test::write_png(folder.file("small.png"), small));
    // Without --fit the size is refused, and the message gives both the actual size and the option
    // that would help.
    const auto refused = run_plain(folder.path(), {"--import-png", "small.png"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "pixolant: small.png: not 32 x 32 (16 x 16); --fit scales it\n");
    const auto fitted = run_plain(folder.path(), {"--import-png", "--fit", "small.png"});
    EXPECT_EQ(fitted.status, 0) << fitted.err;
    EXPECT_EQ(fitted.out, "small.png: 0 of 1024 pixels approximated, largest distance 0.0\nimported 1 of 1 files\n");
}

// A picture of a photo's size and more is fitted from a file past the
// 16 MiB that a 32 x 32 PNG may have; a file past the limit that applies is
// refused unread, the limit named.
TEST_F(ConvertPng, FitTakesLargeFilesAndRefusalsNameTheLimit) {
    // 2100 rows of 1 + 8400 bytes come to 17,642,100, above 16 MiB (16,777,216), while the
    // 4,410,000 pixels stay well below the limit on pixels, so the file's size alone is put to the
    // test.
    constexpr std::uint32_t side = 2100; // stored uncompressed: 17.6 MB
    png_chunks::Bytes rows;
    rows.reserve(std::size_t{side} * (1 + side * 4));
    for (std::uint32_t y = 0; y < side; ++y) {
        // Each row of a PNG begins with its filter type; 0 leaves the row's bytes as they are.
        rows.push_back(0);
        for (std::uint32_t x = 0; x < side; ++x) rows.insert(rows.end(), {0xFF, 0xFF, 0xFF, 0xFF});
    }
    png_chunks::Bytes png = png_chunks::signature();
    png_chunks::append_chunk(png, "IHDR", png_chunks::header(side, side, 8, 6));
    // Level 0 stores the data without compressing it. At any other level an all-white picture
    // would shrink to a small file and never reach the limit.
    png_chunks::append_chunk(png, "IDAT", png_chunks::zlib_compress(rows, 0));
    png_chunks::append_chunk(png, "IEND", {});
    // If the limit were raised above the file's size, the rest would pass without testing
    // anything, so the test stops here.
    ASSERT_GT(png.size(), png_read_limit);
    folder.write("photo.png", std::string(png.begin(), png.end()));
    const auto fitted = run_plain(folder.path(), {"--import-png", "--fit", "photo.png"});
    EXPECT_EQ(fitted.status, 0) << fitted.err;
    EXPECT_EQ(fitted.out, "photo.png: 0 of 1024 pixels approximated, largest distance 0.0\nimported 1 of 1 files\n");
    // The same file without --fit meets the smaller limit and is refused for its size in bytes,
    // before its dimensions are complained of.
    const auto unfitted = run_plain(folder.path(), {"--import-png", "photo.png"});
    EXPECT_EQ(unfitted.err, "pixolant: photo.png: file over 16 MiB\n");

    // A real beginning of a PNG, so the file is refused for its length and not for its signature.
    folder.write("huge.png", std::string(png.begin(), png.begin() + 64));
    std::filesystem::resize_file(folder.file("huge.png"), fit_read_limit + 1); // sparse
    const auto huge = run_plain(folder.path(), {"--import-png", "--fit", "huge.png"});
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.err, "pixolant: huge.png: file over 256 MiB\n");

    png_chunks::Bytes padded = png_chunks::signature(); // 32 x 32 is held whole, for its exported form
    png_chunks::append_chunk(padded, "IHDR", png_chunks::header(32, 32, 8, 0));
    // A small first letter marks a chunk that readers may skip. Its data alone fills the limit, so
    // with the signature and headers around it the file is just past it.
    png_chunks::append_chunk(padded, "abCd", png_chunks::Bytes(fit_whole_limit, 0));
    folder.write("padded.png", std::string(padded.begin(), padded.end()));
    const auto held = run_plain(folder.path(), {"--import-png", "--fit", "padded.png"});
    EXPECT_EQ(held.err, "pixolant: padded.png: 32 x 32 PNG over 16 MiB\n");

    png_chunks::Bytes wide = png_chunks::signature();
    // 8192 * 2048 is exactly 16,777,216, so 2049 rows are one row too many. The file ends after
    // this header, which shows that the refusal needs none of the pixels.
    png_chunks::append_chunk(wide, "IHDR", png_chunks::header(8192, 2049, 8, 6));
    folder.write("wide.png", std::string(wide.begin(), wide.end()));
    const auto too_many = run_plain(folder.path(), {"--import-png", "--fit", "wide.png"});
    EXPECT_EQ(too_many.err, "pixolant: wide.png: too large to fit (8192 x 2049, more than 16777216 pixels)\n");
}

// Each case is a combination of arguments refused as a whole, with one message and no conversion,
// unlike a file that fails within a batch and gives status 1.
TEST_F(ConvertPng, UsageErrorsEndWithStatusTwo) {
    folder.write("a.ico", icon_bytes());
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--export-png"}, "pixolant: --export-png needs at least one file\n"},
        {{"--import-png", "--export-png", "a.ico"}, "pixolant: --export-png and --import-png cannot be combined\n"},
        {{"--force", "a.ico"}, "pixolant: --output-dir and --force need --export-png or --import-png\n"},
        {{"--export-png", "--output-dir", "a.ico", "a.ico"}, "pixolant: --output-dir a.ico is not a directory\n"},
        {{"--export-png", "--headless", "a.ico"}, "pixolant: a conversion runs without --headless\n"},
        {{"--export-png", "--fit", "a.ico"}, "pixolant: --fit and --dither need --import-png\n"},
        {{"--dither", "a.ico"}, "pixolant: --fit and --dither need --import-png\n"},
    };
    for (const Case& c : cases) {
        const auto run = run_plain(folder.path(), c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, c.message);
    }
    // Several cases name an icon that could be converted, so an output here would mean that work
    // began before the arguments were checked.
    EXPECT_EQ(left_in(folder), std::vector<std::string>{"a.ico"});
}

// The disk failing at each step of writing: no output, no temporary file left.
TEST_F(ConvertPng, FailedWritesLeaveNothingBehind) {
    folder.write("a.ico", icon_bytes());
    folder.write("b.ico", icon_bytes());
    // One input has an old output and the other has none, so each failure is tried both on
    // creating a file and on replacing one.
    folder.write("b.png", "old");
    struct Case {
        const char* name;
        void (*fault)();
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    // Each sets one fault in the shared file_faults.
    const Case cases[] = {
        {"full disk", [] { file_faults.write_limit = 100; }},
        {"flush", [] { file_faults.flush = true; }},
        {"rename", [] { file_faults.rename = true; }},
        {"no temporary file", [] { file_faults.open_write = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The faults are shared by the whole process, so each case starts from a clean set and
        // holds just its own.
        reset_file_faults();
        c.fault();
        // Temporary streams take the messages, so nothing but the conversion can add to the folder
        // and its listing can be compared without left_in.
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        // Replacing is allowed, so b.png is not refused for existing and its write really reaches
        // the fault.
        const ConversionRequest request{PngConversion::ExportPng, "", true, strict_rules};
        const std::vector<std::string> files{folder.file("a.ico"), folder.file("b.ico")};
        InputNames names = argument_names(files);
        // Called directly instead of through run_plain, so that the faults set in this process
        // apply to the conversion.
        EXPECT_EQ(convert_png_files(request, names, out, err), 1);
        std::fclose(out);
        std::fclose(err);
        // Cleared before the folder is read back, and so that no fault reaches a later test.
        reset_file_faults();
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"a.ico", "b.ico", "b.png"}));
        // The old output must survive in full: a write that fails may not have touched it.
        EXPECT_EQ(folder.read("b.png"), "old");
    }
}

} // namespace

namespace {

TEST(ConvertPngLenient, FilesOfSeveralImagesExportTheImageTheEditorOpens) {
    ScratchDirectory folder;
    const std::string single = icon_bytes(0x0F);
    icon_test::Bytes edited = icon_test::bitmap_image(32, 4, 0);
    // From offset 62 a single icon holds its colours, pixels and mask; moved behind the other
    // image's 40-byte header they make the same picture inside a file of several images.
    std::copy(single.begin() + 62, single.end(), edited.begin() + 40);
    const auto multi = icon_test::multi_icon_file({icon_test::bitmap_image(16, 4, 1), edited}, 0, 9);
    folder.write("multi.ico", std::string(multi.begin(), multi.end()));
    folder.write("one.ico", single);
    const auto deep = icon_test::multi_icon_file({icon_test::bitmap_image(32, 8, 1), icon_test::bitmap_image(48, 32, 2)});
    folder.write("deep.ico", std::string(deep.begin(), deep.end()));
    // The strict rule refuses the file for its size, and the message points to the option.
    const auto strict = run_plain(folder.path(), {"--export-png", "multi.ico"});
    EXPECT_EQ(strict.err, "pixolant: multi.ico: not 766 bytes (loads with --lenient)\n");
    const auto run = run_plain(folder.path(), {"--export-png", "--lenient", "multi.ico", "one.ico", "deep.ico"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pixolant: deep.ico: no 16-colour image\n");
    EXPECT_EQ(run.out, "exported 2 of 3 files\n");
    // Equal PNGs show that the second image, 32x32, was exported and not the 16x16 one that comes
    // first.
    EXPECT_EQ(read_host_file(folder.file("multi.png")), read_host_file(folder.file("one.png")));
}

// The hint must appear just where it would help, so two files that lenient loading opens stand
// beside two that it refuses as well.
TEST(ConvertPngLenient, WithoutItARefusalNamesItWhereItWouldLoad) {
    ScratchDirectory folder;
    const auto multi = icon_test::multi_icon_file({icon_test::bitmap_image(16, 4, 1), icon_test::bitmap_image(32, 4, 2)});
    folder.write("multi.ico", std::string(multi.begin(), multi.end())); // over 767 bytes, read whole only to tell
    // At 318 bytes this is shorter than a single 32x32 icon, yet it is complete; being too short
    // must not by itself rule out the hint.
    const auto sixteen = icon_test::multi_icon_file({icon_test::bitmap_image(16, 4, 1)});
    folder.write("sixteen.ico", std::string(sixteen.begin(), sixteen.end())); // under 766 bytes
    // Complete and readable, but with 8 bits a pixel it has no image to edit, so the hint would
    // mislead.
    const auto deep = icon_test::multi_icon_file({icon_test::bitmap_image(32, 8, 1)});
    folder.write("deep.ico", std::string(deep.begin(), deep.end()));
    // Its one image is missing its last byte, so lenient loading refuses it too and no hint is
    // given.
    folder.write("short.ico", icon_bytes().substr(0, 765));
    const auto run =
        run_plain(folder.path(), {"--export-png", "multi.ico", "sixteen.ico", "deep.ico", "short.ico"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pixolant: multi.ico: not 766 bytes (loads with --lenient)\n"
                       "pixolant: sixteen.ico: not 766 bytes (loads with --lenient)\n"
                       "pixolant: deep.ico: not 766 bytes\n"
                       "pixolant: short.ico: not 766 bytes\n");
    // With it, the file cut short says so.
    const auto lenient = run_plain(folder.path(), {"--export-png", "--lenient", "short.ico", "deep.ico"});
    // The two files refused without a hint above now get their own reasons in place of the common
    // "not 766 bytes".
    EXPECT_EQ(lenient.err, "pixolant: short.ico: icon file cut short\n"
                           "pixolant: deep.ico: no 16-colour image\n");
}

} // namespace
