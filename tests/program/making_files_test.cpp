// --add-sizes and --sync-images over files: what each kind of file becomes,
// what is left untouched, what is refused, and what the tools of others then
// decode of the images brought in step.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "document/icon_directory.h"
#include "support/document_icon_bytes.h"
#include "support/document_png.h"
#include "support/document_tools.h"
#include "support/icon_readers.h"
#include "support/multi_icon_bytes.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

namespace fs = std::filesystem;
using icon_test::Bytes;
using program_test::run_plain;

// Built from an iterator pair, so zero bytes inside the icon survive; a conversion by way of a C
// string would stop at the first one.
std::string text_of(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The way back from text_of, so that files read from the scratch folder compare as whole byte
// vectors with what was written.
Bytes bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}

// A 4-bit image of `side` with the standard palette, pixels and mask following `seed`.
Bytes standard_image(int side, unsigned seed) {
    // The image starts with a 40-byte header, and the 16 colours follow as 4 bytes each, at 40 to
    // 103. Only those 64 bytes are replaced below, so pixels and mask stay as the seed made them.
    Bytes image = icon_test::bitmap_image(side, 4, seed);
    // Composed for its palette alone. In a whole file, 6 bytes of header, 16 of directory entry
    // and 40 of bitmap header come first, so the colours stand at 62 to 125.
    const auto single =
        icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, icon_test::all_indices_pattern());
    std::copy(single.begin() + 62, single.begin() + 126, image.begin() + 40);
    return image;
}

// A PNG of `side` in colours and alphas of no order.
Bytes png_image(int side, unsigned seed) {
    // A fixed seed gives the same picture in every run. Alphas are random too, so some pixels may
    // come out fully transparent, which is why decoded pictures pass through seen() before they
    // are compared.
    std::mt19937 random(seed);
    icon_test::RgbaPicture picture{side, side, {}};
    for (int i = 0; i < side * side * 4; ++i) picture.rgba.push_back(static_cast<std::uint8_t>(random()));
    return icon_test::png_of_kind(picture, {"RGBA", 6, 8, false});
}

// Each image's bytes as the file holds them, in directory order.
std::vector<Bytes> images_of(const Bytes& file) {
    // Offsets in the directory count from the start of the file. The slices are taken unchecked,
    // so the directory must describe ranges that lie inside it.
    std::vector<Bytes> images;
    for (const IconDirectoryImage& image : read_icon_directory(file.data(), file.size()).images)
        images.emplace_back(file.begin() + image.entry.offset, file.begin() + image.entry.offset + image.entry.bytes);
    return images;
}

// Sides come in directory order and only for images the reader marks editable, so a list such as
// {32, 16, 48} checks both which images exist and where a new one was placed.
std::vector<int> editable_sides(const Bytes& file) {
    std::vector<int> sides;
    for (const IconDirectoryImage& image : read_icon_directory(file.data(), file.size()).images)
        if (image.editable) sides.push_back(static_cast<int>(image.width));
    return sides;
}

// The struct keyword is needed because the function stat hides the type of the same name. The
// result starts zeroed, so mode 0 rather than leftover memory meets the caller's check when
// nothing is filled in.
struct stat status_of(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status;
}

TEST(MakingFiles, EachKindOfFileBecomesWhatItShould) {
    // One 32x32 image in 766 bytes: 22 of header and entry, 40 of bitmap header, 64 of palette,
    // 512 of pixels and 128 of mask. The loop below knows this file by that size and cuts its
    // image from byte 22.
    const Bytes single = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, icon_test::all_indices_pattern());
    const Bytes two = icon_test::multi_icon_file({standard_image(32, 1), standard_image(16, 2)});
    const Bytes three = icon_test::multi_icon_file({standard_image(32, 1), standard_image(16, 2), standard_image(48, 3)});
    // The same two images as above, but laid out with bytes that belong to no image, which a
    // rewrite would lose.
    const Bytes gaps = icon_test::multi_icon_file({standard_image(32, 1), standard_image(16, 2)}, 4, 3);
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::string> options;
        int status;
        // What follows "f.ico: " on the first line of output; left empty for a refusal, where the
        // error text is checked instead.
        std::string out;       // the file's line
        // Separate from the status, since a run with nothing to do also ends with 0 yet must leave
        // the file alone.
        bool changed;
        std::vector<int> sides; // its 16-colour images afterwards, in directory order
    } cases[] = {
        {"lacks 16: one image becomes two, the first as read", single, {"--add-sizes", "16"}, 0,
         "made 16x16", true, {32, 16}},
        {"lacks 48, of those listed", two, {"--add-sizes", "16,32,48"}, 0, "made 48x48", true, {32, 16, 48}},
        {"nothing to do", three, {"--add-sizes", "48,16", "--sync-images"}, 0, "nothing to change", false,
         {32, 16, 48}},
        {"one image, its own size only", single, {"--add-sizes", "32"}, 0, "nothing to change", false, {32}},
        {"bytes in no image would go", gaps, {"--add-sizes", "48"}, 1, "", false, {32, 16}},
        {"--force drops them", gaps, {"--add-sizes", "48", "--force"}, 0, "made 48x48", true, {32, 16, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory folder;
        folder.write("f.ico", text_of(c.file));
        ASSERT_EQ(chmod(folder.file("f.ico").c_str(), 0640), 0);
        // Set after the write and the chmod, because writing would move the time again. Any later
        // write by the program brings the time to the present, so even a rewrite with identical
        // bytes shows.
        const timespec long_ago[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, folder.file("f.ico").c_str(), long_ago, 0), 0);
        // Both options are refused without --lenient, as the usage errors further down show, so
        // every case carries it.
        std::vector<std::string> args = {"--lenient"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("f.ico");
        const auto run = run_plain(folder.path(), args);
        EXPECT_EQ(run.status, c.status) << run.err;
        const Bytes after = bytes_of(folder.read("f.ico"));
        const struct stat status = status_of(folder.file("f.ico"));
        EXPECT_EQ(status.st_mode & 0777, 0640u) << "the permissions kept";
        EXPECT_EQ(after != c.file, c.changed);
        EXPECT_EQ(status.st_mtime != 1000000000, c.changed) << "a file unchanged is not written";
        EXPECT_EQ(editable_sides(after), c.sides);
        if (c.status == 0) {
            // A summary line may follow, so only the text up to the first line break is compared.
            EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "f.ico: " + c.out);
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.err, "pixolant: f.ico: writing it anew would drop bytes that lie in no image "
                               "(--force drops them); not written\n");
        }
        // An unchanged file has already been compared whole, so its images need no second look.
        if (!c.changed) continue;
        // Every image that was there keeps its bytes.
        const std::vector<Bytes> before_images =
            c.file.size() == 766 ? std::vector<Bytes>{Bytes(c.file.begin() + 22, c.file.end())} : images_of(c.file);
        const std::vector<Bytes> after_images = images_of(after);
        // Walks the old images only: with {32, 16} grown to {32, 16, 48}, indexes 0 and 1 are
        // compared and the new 48 is passed over. at() throws if an old image has gone missing,
        // which fails the test.
        for (std::size_t i = 0; i < before_images.size(); ++i) EXPECT_EQ(after_images.at(i), before_images[i]) << i;
    }
}

// Images are made with icon entries, whose fields a cursor reads as hot
// spots: a cursor file is refused and left as it was.
TEST(MakingFiles, ACursorFileIsLeftAsItWas) {
    Bytes cursor = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, icon_test::all_indices_pattern());
    cursor[2] = 2; // type cursor, hot spot (0, 0)
    ScratchDirectory folder;
    folder.write("f.cur", text_of(cursor));
    // Both options are given at once, and the exact error text shows that the file is refused with
    // one message, not one for each option.
    const auto run = run_plain(folder.path(), {"--lenient", "--add-sizes", "16", "--sync-images", "f.cur"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pixolant: f.cur: a cursor file: no images are made in it; not written\n");
    EXPECT_EQ(bytes_of(folder.read("f.cur")), cursor);
}

// The three runs share one folder and depend on their order: the first creates out/a.ico, the
// second must stop at it, and the third may replace it.
TEST(MakingFiles, OutputDirectoryTakesTheChangedCopiesAndReplacesOnlyWithForce) {
    ScratchDirectory folder;
    const Bytes two = icon_test::multi_icon_file({standard_image(32, 1), standard_image(16, 2)});
    const Bytes three = icon_test::multi_icon_file({standard_image(32, 1), standard_image(16, 2), standard_image(48, 3)});
    folder.write("a.ico", text_of(two));
    folder.write("b.ico", text_of(three));
    folder.make_subdirectory("out");
    folder.write("list", "a.ico\nb.ico\n");
    const std::vector<std::string> args = {"--lenient", "--add-sizes", "48", "--output-dir", "out", "--files-from",
                                           "list"};
    const auto run = run_plain(folder.path(), args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "a.ico: made 48x48\nb.ico: nothing to change\nchanged 1 of 2 files, 1 with nothing to change\n");
    EXPECT_EQ(bytes_of(folder.read("a.ico")), two) << "the input stays as it was";
    EXPECT_EQ(editable_sides(bytes_of(folder.read("out/a.ico"))), (std::vector<int>{32, 16, 48}));
    // An unchanged input is not copied, so the output folder holds only files that differ from
    // their source.
    EXPECT_FALSE(fs::exists(folder.file("out/b.ico")));

    const auto again = run_plain(folder.path(), args);
    // Status 1 stands for a file that was refused; the wrong command lines below end with 2.
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "pixolant: a.ico: " + folder.file("out/a.ico") + " exists (--force replaces it)\n");
    std::vector<std::string> forced = args;
    forced.push_back("--force");
    EXPECT_EQ(run_plain(folder.path(), forced).status, 0);

    // Each command line breaks one rule. "16," is refused although 16 is a valid size, because the
    // part after its comma is empty, and the message repeats the whole argument.
    for (const auto& [wrong, error] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--add-sizes", "48", "a.ico"}, "--add-sizes and --sync-images need --lenient"},
             {{"--lenient", "--add-sizes", "24", "a.ico"}, "--add-sizes takes 16, 32 and 48, comma-separated, not '24'"},
             {{"--lenient", "--add-sizes", "16,", "a.ico"}, "--add-sizes takes 16, 32 and 48, comma-separated, not '16,'"},
             {{"--lenient", "--sync-images"}, "--add-sizes and --sync-images need at least one file"},
             {{"--lenient", "--sync-images", "--check", "a.ico"},
              "--add-sizes and --sync-images run alone: no --check, conversion or --headless"},
         }) {
        const auto refused = run_plain(folder.path(), wrong);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "pixolant: " + error + "\n");
    }
}

// RGBA with every transparent pixel's colour left out: decoders differ in
// what colour they give a pixel nobody sees.
std::string seen(std::string rgba) {
    // Steps through whole pixels of four bytes and clears those with alpha 0, so 10 20 30 0
    // becomes 0 0 0 0 while 10 20 30 255 stays. The length never changes, so pictures of different
    // sizes still compare unequal.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i + 3] == 0) rgba.replace(i, 4, 4, '\0');
    return rgba;
}

TEST(MakingFiles, AfterSyncEveryDecoderShowsTheSixteenColourPictureInEveryImageOfItsSize) {
    ScratchDirectory folder;
    // 32: 16-colour, 8-bit, 32-bit, PNG; 16: 16-colour, 32-bit; all others out of step.
    const Bytes file = icon_test::multi_icon_file({standard_image(32, 1), icon_test::bitmap_image(32, 8, 2),
                                                   icon_test::bitmap_image(32, 32, 3), png_image(32, 4),
                                                   standard_image(16, 5), icon_test::bitmap_image(16, 32, 6)});
    folder.write("f.ico", text_of(file));
    const auto run = run_plain(folder.path(), {"--lenient", "--sync-images", "f.ico"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Six images less the two 16-colour ones, which are the source and are not counted.
    EXPECT_EQ(run.out, "f.ico: 4 images in step\nchanged 1 of 1 files\n");
    // A second run reads the written file afresh, so the program's own check must agree that
    // nothing is stale.
    const auto check = run_plain(folder.path(), {"--check", "--lenient", "f.ico"});
    EXPECT_NE(check.out.find("; no stale image;"), std::string::npos) << check.out;
    const Bytes synced = bytes_of(folder.read("f.ico"));
    const auto images = read_icon_directory(synced.data(), synced.size()).images;
    ASSERT_EQ(images.size(), 6u);
    EXPECT_EQ(images_of(synced)[0], images_of(file)[0]) << "the 16-colour images keep their bytes";
    EXPECT_EQ(images_of(synced)[4], images_of(file)[4]);

    struct Reader {
        const char* name;
        bool present;
        std::vector<icon_test::DecodedImages> (*images)(const std::vector<fs::path>&, const fs::path&);
        // Whether the reader's map is keyed by an image's offset in the file or by its place in
        // the directory.
        bool by_offset;
    } readers[] = {
        {"icotool", icon_test::on_path("icotool"), icon_test::icotool_images, false},
        {"ImageMagick", icon_test::imagemagick_present(), icon_test::imagemagick_images, false},
        {"Pillow", !icon_test::pillow_python().empty(), icon_test::pillow_images, true},
    };
    // For each image, the index of the 16-colour image of its side: 1, 2 and 3 are held against 0,
    // and 5 against 4. Entries 0 and 4 name themselves and are skipped in the loop.
    const std::size_t sixteen_colour_of[] = {0, 0, 0, 0, 4, 4};
    int compared = 0;
    for (const Reader& reader : readers) {
        if (!reader.present) continue;
        SCOPED_TRACE(reader.name);
        const auto decoded = reader.images({folder.file("f.ico")}, folder.file(reader.name)).at(0);
        const auto key = [&](std::size_t i) { return reader.by_offset ? std::size_t{images[i].entry.offset} : i; };
        for (std::size_t i = 0; i < images.size(); ++i) {
            const auto image = decoded.find(key(i));
            const auto reference = decoded.find(key(sixteen_colour_of[i]));
            // A decoder may leave out an image it does not return; that pair is passed over and
            // not counted.
            if (image == decoded.end() || reference == decoded.end() || i == sixteen_colour_of[i]) continue;
            EXPECT_EQ(seen(image->second), seen(reference->second)) << "image " << i + 1;
            ++compared;
        }
    }
    // Kept in the test report, so a run with fewer decoders, and so fewer comparisons, can be told
    // from a full one.
    RecordProperty("images_compared", compared);
    if (compared == 0) GTEST_SKIP() << "no decoder of others is installed";
}

} // namespace
