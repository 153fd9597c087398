// --import-png --into ICON: each PNG over the 16-colour image of its size in
// a file of several images, every other byte kept; what --all-images wrote
// goes back byte for byte.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

#include "document/icon_directory.h"
#include "document/icon_image_parts.h"
#include "document/icon_png.h"
#include "support/document_icon_bytes.h"
#include "support/document_png.h"
#include "support/multi_icon_bytes.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

using icon_test::Bytes;
using program_test::run_plain;

// Tests write and compare files as strings; the bytes are taken over unchanged, zeros included.
std::string text_of(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A 4-bit image of `side` with palette A, its pixels, mask and mask padding following `seed`.
Bytes standard_image(int side, unsigned seed) {
    Bytes image = icon_test::bitmap_image(side, 4, seed);
    const auto single = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, icon_test::all_indices_pattern());
    // In a file with one icon the palette follows 6 bytes of header, 16 of directory entry and 40
    // of bitmap header, so it is bytes 62 to 125: 16 colours of 4 bytes. In an image of its own it
    // starts after the 40 bytes of bitmap header.
    std::copy(single.begin() + 62, single.begin() + 126, image.begin() + 40);
    return image;
}

// Keeps the directory's order but leaves out images that cannot be edited, so an index here is not
// an index into the directory. For `multi`, 0 and 3 are the 16 x 16 images, 1 and 2 the 32 x 32
// ones; the 8-bit image is passed over.
std::vector<IconDirectoryImage> editable_images(const Bytes& file) {
    std::vector<IconDirectoryImage> images;
    for (const IconDirectoryImage& image : read_icon_directory(file.data(), file.size()).images)
        if (image.editable) images.push_back(image);
    return images;
}

class ImportInto : public ::testing::Test {
  protected:
    ScratchDirectory folder;
    // 16, 32, 8-bit 32, 32, 16, and a gap before each image and bytes after the last.
    const Bytes multi = icon_test::multi_icon_file({standard_image(16, 1), standard_image(32, 2),
                                                    icon_test::bitmap_image(32, 8, 3), standard_image(32, 4),
                                                    standard_image(16, 5)},
                                                   5, 11);

    void export_all(const std::string& base = "multi") {
        // A test may export several times, and the directory is made just once.
        if (!std::filesystem::exists(folder.file("png"))) folder.make_subdirectory("png");
        folder.write(base + ".ico", text_of(multi));
        const auto run = run_plain(folder.path(), {"--export-png", "--lenient", "--all-images", "--output-dir", "png",
                                                   base + ".ico"});
        // Leaves only this helper on failure; the caller goes on.
        ASSERT_EQ(run.status, 0) << run.err;
    }
    // The target is always into.ico, which the test must have written before. The run is returned
    // unchecked, since several tests expect it to fail.
    program_test::ProgramRun import(const std::vector<std::string>& files, bool lenient = false) {
        std::vector<std::string> args = {"--import-png", "--into", "into.ico"};
        if (lenient) args.push_back("--lenient");
        args.insert(args.end(), files.begin(), files.end());
        return run_plain(folder.path(), args);
    }
};

// Also from a file whose own name ends as an output's does: "m-16-32-16.png"
// is its first 16 x 16 image, "m-16-32-16-2.png" the second.
TEST_F(ImportInto, WhatAllImagesWroteComesBackByteForByte) {
    for (const bool lenient : {false, true}) {
        const std::string base = lenient ? "m-16-32" : "multi";
        SCOPED_TRACE(base);
        export_all(base);
        // The names carry the size and, from the second image of that size on, its number; that is
        // how the import finds the image a PNG belongs to.
        std::vector<std::string> pngs;
        for (const char* suffix : {"-16.png", "-32.png", "-32-2.png", "-16-2.png"}) pngs.push_back("png/" + base + suffix);
        // Each PNG over another image of its size: the file then is the original.
        Bytes scrambled = multi;
        const auto images = editable_images(multi);
        // Must hold before images[3] is used below.
        ASSERT_EQ(images.size(), 4u);
        // The second 16 x 16 image goes over the first, and the second 32 x 32 over the first. If
        // an import took the wrong image of its size, the file would not become the original
        // again.
        ImageParts parts{};
        extract_image_parts(multi.data(), multi.size(), images[3], parts);
        splice_image_parts(scrambled.data(), scrambled.size(), images[0], parts);
        extract_image_parts(multi.data(), multi.size(), images[2], parts);
        splice_image_parts(scrambled.data(), scrambled.size(), images[1], parts);
        // If the copies had changed nothing, the comparison at the end would prove nothing.
        ASSERT_NE(scrambled, multi);
        folder.write("into.ico", text_of(scrambled));
        const auto run = import(pngs, lenient);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "imported 4 of 4 files into into.ico\n");
        EXPECT_EQ(folder.read("into.ico"), text_of(multi));
    }
}

// One pixel changed in the second 16 x 16 image: exactly that image's bytes
// change as the splice writes them; the other images, gaps and padding stay.
// As a save does, the file is written through a link to it.
TEST_F(ImportInto, AChangedPngChangesOnlyItsImage) {
    const auto images = editable_images(multi);
    ImageParts parts{};
    extract_image_parts(multi.data(), multi.size(), images[3], parts);
    // Images of 16 x 16 are stored 16 pixels to a row, so 17 is the second pixel of the second
    // stored row.
    PixelValue& pixel = parts.raw.picture.pixels[17];
    // Keeps the mask bit and moves the colour on by one, 15 going to 0, so the value always
    // changes and still fits four bits.
    pixel = static_cast<PixelValue>((pixel & mask_bit) | (colour_part(pixel) + 1) % 16);
    const auto png = export_image_parts_png(parts);
    folder.write("multi-16-2.png", text_of(png));
    folder.write("real.ico", text_of(multi));
    // A save that put a new file in place of into.ico would destroy the link and leave real.ico
    // old; both are checked below.
    ASSERT_EQ(symlink("real.ico", folder.file("into.ico").c_str()), 0);
    const auto run = import({"multi-16-2.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The expected file is the original with the same parts spliced into the second 16 x 16 image.
    Bytes expected = multi;
    splice_image_parts(expected.data(), expected.size(), images[3], parts);
    EXPECT_EQ(folder.read("real.ico"), text_of(expected));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("into.ico")));
    std::size_t changed = 0;
    for (std::size_t i = 0; i < multi.size(); ++i) changed += multi[i] != expected[i];
    // Two pixels share a byte in a 4-bit image, so one changed colour is one changed byte. This
    // makes sure that the expected file itself differs by no more.
    EXPECT_EQ(changed, 1u);
}

// A PNG of another kind is matched to the standard colours, at 16 x 16 too.
TEST_F(ImportInto, OtherPicturesAreMatchedToTheStandardColours) {
    icon_test::RgbaPicture picture{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 0xFF)};
    // Byte 0 is the red of the first pixel, and byte 7 the alpha of the second. Red falls from 255
    // to 240, which is the distance of 15.0 reported; the transparent pixel is not counted as
    // approximated.
    picture.rgba[0] = 0xF0; // one pixel not quite white
    picture.rgba[7] = 0; // and one transparent
    ASSERT_TRUE(icon_test::write_png(folder.file("drawn-16.png"), picture));
    folder.write("into.ico", text_of(multi));
    const auto run = import({"drawn-16.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "drawn-16.png: 1 of 256 pixels approximated, largest distance 15.0\n"
                       "imported 1 of 1 files into into.ico\n");
    const std::string after = folder.read("into.ico");
    const Bytes file(after.begin(), after.end());
    ImageParts parts{};
    ASSERT_TRUE(extract_image_parts(file.data(), file.size(), editable_images(file)[0], parts));
    // Rows are stored from the bottom up, so the top row of 16 starts at 15 * 16. Its third pixel
    // was pure white in the PNG and serves as the measure for the first.
    const PixelValue white = parts.raw.picture.pixels[15 * 16 + 2];
    EXPECT_EQ(parts.raw.picture.pixels[15 * 16], white);      // top left, the near white
    EXPECT_TRUE(is_masked(parts.raw.picture.pixels[15 * 16 + 1])); // the transparent one
    // The image is replaced in place, so the file keeps its length.
    EXPECT_EQ(file.size(), multi.size());
}

// The 48 x 48 images as the others: what --all-images wrote comes back byte
// for byte, over the other image of that size; a picture drawn elsewhere is
// matched to the standard colours.
TEST_F(ImportInto, FortyEightImagesComeBackAndAreMatched) {
    const Bytes original = icon_test::multi_icon_file(
        {standard_image(48, 1), standard_image(32, 2), standard_image(48, 3)}, 5, 11);
    folder.make_subdirectory("png");
    folder.write("f.ico", text_of(original));
    ASSERT_EQ(run_plain(folder.path(), {"--export-png", "--lenient", "--all-images", "--output-dir", "png", "f.ico"})
                  .status,
              0);
    const auto images = editable_images(original);
    ASSERT_EQ(images.size(), 3u);
    Bytes swapped = original;
    ImageParts first{}, second{};
    extract_image_parts(original.data(), original.size(), images[0], first);
    extract_image_parts(original.data(), original.size(), images[2], second);
    splice_image_parts(swapped.data(), swapped.size(), images[0], second);
    splice_image_parts(swapped.data(), swapped.size(), images[2], first);
    ASSERT_NE(swapped, original);
    folder.write("into.ico", text_of(swapped));
    const auto run = import({"png/f-48-2.png", "png/f-48.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "imported 2 of 2 files into into.ico\n");
    EXPECT_EQ(folder.read("into.ico"), text_of(original));

    icon_test::RgbaPicture picture{48, 48, std::vector<std::uint8_t>(48 * 48 * 4, 0xFF)};
    picture.rgba[4 * 47] = 0xF0;         // the top right pixel not quite white
    picture.rgba[4 * (48 * 47) + 3] = 0; // the bottom left one transparent
    ASSERT_TRUE(icon_test::write_png(folder.file("drawn-48-2.png"), picture));
    const auto drawn = import({"drawn-48-2.png"});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.out, "drawn-48-2.png: 1 of 2304 pixels approximated, largest distance 15.0\n"
                         "imported 1 of 1 files into into.ico\n");
    const std::string after = folder.read("into.ico");
    const Bytes file(after.begin(), after.end());
    ImageParts parts{};
    ASSERT_TRUE(extract_image_parts(file.data(), file.size(), images[2], parts));
    const PixelValue white = parts.raw.picture.pixels[47 * 48 + 1];
    EXPECT_EQ(colour_part(white), 15);
    EXPECT_EQ(parts.raw.picture.pixels[47 * 48 + 47], white) << "top right, the near white";
    EXPECT_TRUE(is_masked(parts.raw.picture.pixels[0])) << "bottom left, the transparent one";
    for (std::size_t i = 0; i < images[0].entry.offset + images[0].entry.bytes; ++i)
        ASSERT_EQ(file[i], original[i]) << "byte " << i << ", before the image";
}

// Refused PNGs leave their images alone; the others still go in. A file
// that cannot take any leaves everything as it was.
TEST_F(ImportInto, RefusalsNameTheReason) {
    export_all();
    folder.write("into.ico", text_of(multi));
    icon_test::RgbaPicture wide{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 0xFF)};
    ASSERT_TRUE(icon_test::write_png(folder.file("wide.png"), wide));
    folder.write("png/multi-32-3.png", folder.read("png/multi-32.png"));
    folder.write("note.png", "a note");
    const auto run = import({"png/multi-32.png", "wide.png", "png/multi-32-3.png", "png/multi-32.png", "note.png",
                             "missing.png", "png/multi-16.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pixolant: wide.png: not 48 x 48, 32 x 32 or 16 x 16 (64 x 64)\n"
                       "pixolant: png/multi-32-3.png: into.ico holds 2 16-colour images of 32 x 32, not 3\n"
                       "pixolant: png/multi-32.png: its image of into.ico comes from png/multi-32.png already\n"
                       "pixolant: note.png: not a PNG\n"
                       "pixolant: missing.png: not found\n");
    EXPECT_EQ(run.out, "imported 2 of 7 files into into.ico\n");
    EXPECT_EQ(folder.read("into.ico"), text_of(multi));

    const Bytes thirty_two = icon_test::multi_icon_file({standard_image(32, 6), icon_test::bitmap_image(48, 8, 7)});
    folder.write("into.ico", text_of(thirty_two));
    const auto no_sixteen = import({"png/multi-16.png"});
    EXPECT_EQ(no_sixteen.err, "pixolant: png/multi-16.png: into.ico holds no 16-colour image of 16 x 16\n");
    EXPECT_EQ(no_sixteen.out, "imported 0 of 1 files into into.ico\n");
    EXPECT_EQ(folder.read("into.ico"), text_of(thirty_two));

    const Bytes deep = icon_test::multi_icon_file({icon_test::bitmap_image(32, 8, 1)});
    folder.write("into.ico", text_of(deep));
    EXPECT_EQ(import({"png/multi-32.png"}).err, "pixolant: into.ico: no 16-colour image\n");
    EXPECT_EQ(run_plain(folder.path(), {"--import-png", "--into", "none.ico", "png/multi-32.png"}).err,
              "pixolant: none.ico: not found\n");

    folder.write("into.ico", text_of(multi));
    ASSERT_EQ(chmod(folder.file("into.ico").c_str(), 0444), 0);
    const auto read_only = import({"png/multi-32.png"});
    EXPECT_EQ(read_only.status, 1);
    EXPECT_EQ(read_only.err, "pixolant: into.ico cannot be written\n");
    EXPECT_EQ(read_only.out, "imported 0 of 1 files into into.ico\n");
    EXPECT_EQ(folder.read("into.ico"), text_of(multi));
    EXPECT_EQ(host_entries(folder.path()),
              (std::vector<std::string>{"into.ico", "multi.ico", "note.png", "png", "wide.png"}));
}

// A number beyond the file's images is refused however many digits it has:
// none of them is read as the first image.
TEST_F(ImportInto, ANumberBeyondTheImagesIsRefusedWhateverItsLength) {
    export_all();
    folder.write("into.ico", text_of(multi));
    for (const char* number : {"3", "10", "123456", "99999999999999999999999999"}) {
        const std::string png = std::string("multi-32-") + number + ".png";
        folder.write(png, folder.read("png/multi-32-2.png"));
        const auto run = import({png});
        EXPECT_EQ(run.status, 1) << png;
        EXPECT_EQ(run.err, "pixolant: " + png + ": into.ico holds 2 16-colour images of 32 x 32, not " + number + "\n");
        EXPECT_EQ(folder.read("into.ico"), text_of(multi)) << png;
    }
}

TEST_F(ImportInto, UsageErrors) {
    folder.write("into.ico", text_of(multi));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // a.png does not exist, and no case reports it missing: the options are judged before any PNG
    // is opened. "--into=" is the form with an empty value.
    const Case cases[] = {
        {{"--into", "into.ico", "a.png"}, "--into needs --import-png"},
        {{"--export-png", "--into", "into.ico", "a.png"}, "--into needs --import-png"},
        {{"--import-png", "--into", "into.ico", "--output-dir", ".", "a.png"},
         "--into writes ICON itself: no --output-dir, --force or --fit"},
        {{"--import-png", "--into", "into.ico", "--force", "a.png"},
         "--into writes ICON itself: no --output-dir, --force or --fit"},
        {{"--import-png", "--into", "into.ico", "--fit", "a.png"},
         "--into writes ICON itself: no --output-dir, --force or --fit"},
        {{"--import-png", "--into=", "a.png"}, "--into needs an icon file name"},
        {{"--import-png", "--into", "into.ico"}, "--import-png needs at least one file"},
    };
    for (const Case& c : cases) {
        const auto run = run_plain(folder.path(), c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, "pixolant: " + c.message + "\n");
    }
    // One check after all cases is enough, as nothing writes the file again in between.
    EXPECT_EQ(folder.read("into.ico"), text_of(multi));
}

} // namespace
