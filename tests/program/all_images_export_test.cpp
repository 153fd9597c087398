// --export-png --lenient --all-images: every 16-colour image of 48 x 48,
// 32 x 32 or 16 x 16 of each file in the exported form, named by its size and its place
// among the images of that size, under the batch rules of every conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/icon_directory.h"
#include "document/icon_image_parts.h"
#include "document/icon_png.h"
#include "platform/png/png_bytes.h"
#include "support/multi_icon_bytes.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

using icon_test::Bytes;
using icon_test::bitmap_image;
using icon_test::multi_icon_file;
using program_test::run_plain;

// Building from the iterator pair keeps zero bytes, which a C string would end at.
std::string text_of(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The editable images of `file` in directory order.
std::vector<ImageParts> images_of(const Bytes& file) {
    // Images that extract_image_parts turns down are left out, so positions here count editable
    // images and not directory entries. In the fixture's file, index 2 is the fifth directory
    // entry, because an 8-bit image and a PNG come before it.
    std::vector<ImageParts> images;
    for (const IconDirectoryImage& image : read_icon_directory(file.data(), file.size()).images) {
        ImageParts parts{};
        if (extract_image_parts(file.data(), file.size(), image, parts)) images.push_back(parts);
    }
    return images;
}

// The PNG holds exactly the image: its palette (reserved bytes in the chunk),
// each pixel's index, and the mask as the transparent copies.
void expect_lossless(const std::string& png, const ImageParts& parts) {
    DecodedPng decoded;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(png.data());
    ASSERT_EQ(decode_png(bytes, png.size(), 48 * 48, icon_reserved_chunk, decoded).outcome, PngDecodeOutcome::Decoded);
    ASSERT_TRUE(decoded.indexed);
    ASSERT_EQ(decoded.width, static_cast<std::uint32_t>(parts.side));
    ASSERT_EQ(decoded.height, static_cast<std::uint32_t>(parts.side));
    bool reserved = false;
    const PngChunk* chunk = find_chunk(decoded, icon_reserved_chunk);
    for (std::size_t i = 0; i < 16; ++i) {
        const PngColour colour = decoded.palette[i];
        const std::uint8_t* entry = parts.raw.palette[i];
        EXPECT_EQ((PngColour{entry[2], entry[1], entry[0], 0xFF}), colour) << "entry " << i;
        reserved = reserved || entry[3] != 0;
        if (chunk != nullptr) {
            EXPECT_EQ(chunk->data[i], entry[3]);
        }
    }
    EXPECT_EQ(chunk != nullptr, reserved);
    const int side = parts.side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const PixelValue pixel = parts.raw.picture.pixels[(side - 1 - y) * side + x];
            const std::uint8_t index = decoded.indices[static_cast<std::size_t>(y * side + x)];
            ASSERT_EQ(index % 16, colour_part(pixel)) << x << ", " << y;
            ASSERT_EQ(index >= 16, is_masked(pixel)) << x << ", " << y;
        }
    }
}

class AllImagesExport : public ::testing::Test {
  protected:
    // The framework builds a new fixture for each test, so no test sees the files of another.
    ScratchDirectory folder;
    // 16, 32, 32 8-bit, a PNG, 32, 16, 16: four kinds of name.
    const Bytes multi = multi_icon_file({bitmap_image(16, 4, 1), bitmap_image(32, 4, 2), bitmap_image(32, 8, 3),
                                         icon_test::png_image_stub(48), bitmap_image(32, 4, 4),
                                         bitmap_image(16, 4, 5), bitmap_image(16, 4, 6)},
                                        3, 7);
};

TEST_F(AllImagesExport, EveryImageIsWrittenLosslesslyUnderItsSizeAndPlace) {
    folder.write("multi.ico", text_of(multi));
    const auto run = run_plain(folder.path(), {"--export-png", "--lenient", "--all-images", "multi.ico"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "exported 1 of 1 files\n");
    // The vectors are compared in order. A '-' sorts before a '.', which puts multi-16-2.png ahead
    // of multi-16.png.
    EXPECT_EQ(host_entries(folder.path()),
              (std::vector<std::string>{"multi-16-2.png", "multi-16-3.png", "multi-16.png",
                                        "multi-32-2.png", "multi-32.png", "multi.ico"}));
    const std::vector<ImageParts> images = images_of(multi);
    ASSERT_EQ(images.size(), 5u);
    // These follow directory order, as images_of does, so names[i] belongs to images[i]. Each size
    // has its own count, and its first image carries no number: the 16 x 16 images become
    // multi-16, multi-16-2 and multi-16-3.
    const char* names[] = {"multi-16.png", "multi-32.png", "multi-32-2.png", "multi-16-2.png", "multi-16-3.png"};
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(names[i]);
        expect_lossless(folder.read(names[i]), images[i]);
    }
    // The 32 x 32 images are today's export of them, and the first the image the editor opens.
    const IconFileBytes second = single_image_file(images[2]);
    // Index 2 is the second 32 x 32 image. Wrapped in a file of its own and exported directly, it
    // must give the same bytes as the program wrote, not just the same pixels.
    EXPECT_EQ(folder.read("multi-32-2.png"), text_of(export_icon_png(second.data(), second.size(), lenient_rules).png));
    // Without --all-images the output is named multi.png, with no size, so it does not collide
    // with the files of the first run.
    EXPECT_EQ(run_plain(folder.path(), {"--export-png", "--lenient", "multi.ico"}).status, 0);
    EXPECT_EQ(folder.read("multi.png"), folder.read("multi-32.png"));
}

// 48 x 48 images are NAME-48, NAME-48-2; a plain export takes the image the
// editor opens: the 32 x 32 one if there is one, else the first 48 x 48.
TEST_F(AllImagesExport, FortyEightImagesAreWrittenAsTheOthers) {
    const Bytes file = multi_icon_file({bitmap_image(48, 4, 1), bitmap_image(16, 4, 2), bitmap_image(48, 4, 3),
                                        bitmap_image(32, 4, 4)});
    const Bytes no_thirty_two = multi_icon_file({bitmap_image(16, 4, 5), bitmap_image(48, 4, 6)});
    folder.write("f.ico", text_of(file));
    folder.write("g.ico", text_of(no_thirty_two));
    const auto run = run_plain(folder.path(), {"--export-png", "--lenient", "--all-images", "f.ico"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(host_entries(folder.path()), (std::vector<std::string>{"f-16.png", "f-32.png", "f-48-2.png",
                                                                      "f-48.png", "f.ico", "g.ico"}));
    const std::vector<ImageParts> images = images_of(file);
    ASSERT_EQ(images.size(), 4u);
    const char* names[] = {"f-48.png", "f-16.png", "f-48-2.png", "f-32.png"};
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(names[i]);
        expect_lossless(folder.read(names[i]), images[i]);
    }
    EXPECT_EQ(run_plain(folder.path(), {"--export-png", "--lenient", "f.ico", "g.ico"}).status, 0);
    EXPECT_EQ(folder.read("f.png"), folder.read("f-32.png"));
    expect_lossless(folder.read("g.png"), images_of(no_thirty_two)[1]);
}

// A file of one image, a file of 16 x 16 images only (which the editor
// cannot open) and files that hold no image to write.
TEST_F(AllImagesExport, FilesOfEveryKind) {
    // Only the 16 x 16 image has 16 colours; the 48 x 48 one must be left out without making the
    // file fail.
    const Bytes sixteen = multi_icon_file({bitmap_image(16, 4, 7), bitmap_image(48, 8, 8)});
    const Bytes deep = multi_icon_file({bitmap_image(32, 8, 1), bitmap_image(48, 32, 2)});
    // Index 1 is the first 32 x 32 image of the fixture's file.
    const IconFileBytes one = single_image_file(images_of(multi)[1]);
    folder.write("one.ico", std::string(one.begin(), one.end()));
    folder.write("sixteen.ico", text_of(sixteen));
    folder.write("deep.ico", text_of(deep));
    folder.write("os2.ico", "CI" + std::string(40, '\0'));
    const auto run = run_plain(folder.path(), {"--export-png", "--lenient", "--all-images", "one.ico", "sixteen.ico",
                                               "deep.ico", "os2.ico", "missing.ico"});
    // One failing input is enough for status 1, although the two good files are still exported.
    // The messages come in the order of the arguments.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pixolant: deep.ico: no 16-colour image\n"
                       "pixolant: os2.ico: OS/2 icon, not a Windows icon\n"
                       "pixolant: missing.ico: not found\n");
    EXPECT_EQ(run.out, "exported 2 of 5 files\n");
    // The size is part of the name even when the file holds a single image.
    EXPECT_EQ(folder.read("one-32.png"), text_of(export_icon_png(one.data(), one.size(), lenient_rules).png));
    expect_lossless(folder.read("sixteen-16.png"), images_of(sixteen)[0]);
    // The failing inputs leave nothing behind: apart from the inputs only the two exported
    // pictures exist.
    EXPECT_EQ(host_entries(folder.path()),
              (std::vector<std::string>{"deep.ico", "one-32.png", "one.ico", "os2.ico",
                                        "sixteen-16.png", "sixteen.ico"}));
}

// Existing outputs are kept without --force, each named; the other images
// of the file are still written. Two inputs of one output: the second is refused.
TEST_F(AllImagesExport, ExistingAndRepeatedOutputs) {
    folder.make_subdirectory("out");
    folder.make_subdirectory("b");
    folder.write("multi.ico", text_of(multi));
    folder.write("b/multi.ico", text_of(multi));
    folder.write("out/multi-16-2.png", "old");
    folder.write("out/multi-32.png", "old");
    const std::vector<std::string> args = {"--export-png", "--lenient", "--all-images", "--output-dir", "out",
                                           "multi.ico", "b/multi.ico"};
    const auto kept = run_plain(folder.path(), args);
    EXPECT_EQ(kept.status, 1);
    const std::string out = folder.file("out");
    EXPECT_EQ(kept.err, "pixolant: multi.ico: " + out + "/multi-32.png exists (--force replaces it); " + out +
                            "/multi-16-2.png exists (--force replaces it)\n"
                            "pixolant: b/multi.ico: " + out + "/multi-16.png is also the output of multi.ico; " +
                            out + "/multi-32.png is also the output of multi.ico; " + out +
                            "/multi-32-2.png is also the output of multi.ico; " + out +
                            "/multi-16-2.png is also the output of multi.ico; " + out +
                            "/multi-16-3.png is also the output of multi.ico\n");
    EXPECT_EQ(kept.out, "exported 0 of 2 files, 1 in part (3 PNGs)\n");
    EXPECT_EQ(folder.read("out/multi-32.png"), "old");
    EXPECT_EQ(folder.read("out/multi-16-2.png"), "old");
    expect_lossless(folder.read("out/multi-16-3.png"), images_of(multi)[4]);

    std::vector<std::string> forced = args;
    forced.pop_back();
    forced.push_back("--force");
    const auto run = run_plain(folder.path(), forced);
    EXPECT_EQ(run.status, 0) << run.err;
    expect_lossless(folder.read("out/multi-32.png"), images_of(multi)[1]);
    expect_lossless(folder.read("out/multi-16-2.png"), images_of(multi)[3]);
    EXPECT_EQ(host_entries(out).size(), 5u);
}

// More images in one file than a group stages at once: the group is
// committed in the middle of the file, and every image still arrives.
TEST_F(AllImagesExport, AFileOfMoreImagesThanAGroupHolds) {
    constexpr int count = 1100;
    std::vector<Bytes> many;
    for (int i = 0; i < count; ++i) many.push_back(bitmap_image(16, 4, static_cast<unsigned>(i)));
    const Bytes file = multi_icon_file(many);
    folder.make_subdirectory("out");
    folder.write("many.ico", text_of(file));
    // A second input after the large one shows that the program carries on properly with the next
    // file; its five pictures are the + 5 in the count below.
    folder.write("multi.ico", text_of(multi));
    const auto run = run_plain(folder.path(), {"--export-png", "--lenient", "--all-images", "--output-dir", "out",
                                               "many.ico", "multi.ico"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "exported 2 of 2 files\n");
    EXPECT_EQ(host_entries(folder.file("out")).size(), static_cast<std::size_t>(count) + 5);
    const std::vector<ImageParts> images = images_of(file);
    expect_lossless(folder.read("out/many-16.png"), images[0]);
    // The number in a name is one more than the index, and the first image has none. Images 1024
    // and 1025 are neighbours, checked along with the first and the last.
    expect_lossless(folder.read("out/many-16-1024.png"), images[1023]);
    expect_lossless(folder.read("out/many-16-1025.png"), images[1024]);
    expect_lossless(folder.read("out/many-16-1100.png"), images[1099]);
}

// A file whose outputs fail part-way, after a group was committed: the
// summary tells the outputs in place, in both groups, not only the files
// converted whole.
TEST_F(AllImagesExport, AFileWrittenInPartIsReportedAsSuch) {
    constexpr int count = 1100;
    std::vector<Bytes> many;
    for (int i = 0; i < count; ++i) many.push_back(bitmap_image(16, 4, static_cast<unsigned>(i)));
    folder.make_subdirectory("out");
    folder.make_subdirectory("out/many-16-1050.png"); // as a full disk, no output can take its place
    folder.write("many.ico", text_of(multi_icon_file(many)));
    folder.write("multi.ico", text_of(multi));
    const auto run = run_plain(folder.path(), {"--export-png", "--lenient", "--all-images", "--force", "--output-dir",
                                               "out", "many.ico", "multi.ico"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pixolant: many.ico: " + folder.file("out/many-16-1050.png") + " cannot be written\n");
    EXPECT_EQ(run.out, "exported 1 of 2 files, 1 in part (1099 PNGs)\n");
    EXPECT_EQ(host_entries(folder.file("out")).size(), static_cast<std::size_t>(count) + 5);
}

TEST_F(AllImagesExport, NeedsExportAndLenient) {
    folder.write("multi.ico", text_of(multi));
    // The three lines lack --lenient, have --import-png in place of --export-png, and lack
    // --export-png. Only the first list spells out its type, since the loop deduces the element
    // type from it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--export-png", "--all-images", "multi.ico"},
                                                 {"--import-png", "--lenient", "--all-images", "multi.ico"},
                                                 {"--lenient", "--all-images", "multi.ico"}}) {
        const auto run = run_plain(folder.path(), args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "pixolant: --all-images needs --export-png and --lenient\n");
    }
    // The refusal comes before any output is made: only the input is there after all three runs.
    EXPECT_EQ(host_entries(folder.path()), (std::vector<std::string>{"multi.ico"}));
}

} // namespace
