// Real icon files of several images, where they are at hand: what the reader
// makes of each under --lenient, and that a save of the edited image changes
// none of the file's other bytes (the other images decode as before, in the
// tools of others as well).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/load_save.h"
#include "app/program_state.h"
#include "document/icon_image_parts.h"
#include "document/icon_png.h"
#include "document/icon_whole_file.h"
#include "document/image_view.h"
#include "screen/screen_layout.h"
#include "support/document_tools.h"
#include "support/icon_readers.h"
#include "support/scratch_directory.h"
#include "support/shared_fixtures.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// One folder for all the tests here. The counts they expect are exact, so adding or removing a
// file in it means changing those numbers.
const fs::path fixture_folder = icon_test::shared_fixtures("multi-icons");

class MultiIconFixturesTest : public ::testing::Test {
  protected:
    // A skip here keeps the test body from running, so no test reports a count of zero on a
    // machine that lacks the folder. TearDown still runs after a skip.
    void SetUp() override {
        if (!fs::is_directory(fixture_folder)) GTEST_SKIP() << fixture_folder << " is not there";
        reset_program_state(false);
        reset_test_document();
        // The load_icon calls in the tests take their rules from this global; a test that needs
        // the mask kept sets it again in its own body.
        load_rules = lenient_rules;
        ASSERT_EQ(set_up_screen(), 16);
    }
    // load_rules outlives the test, so it is put back for whatever test runs next in the same
    // process.
    void TearDown() override { load_rules = strict_rules; }
};

// Decodes each file from memory without opening a document, and tallies the outcomes. An outcome
// that never came up reads as 0 from the map, so its expectation fails with a plain number.
TEST_F(MultiIconFixturesTest, EachFileIsReadForWhatItsImagesAre) {
    std::map<WholeFileOutcome, int> tally;
    int disagreeing = 0;
    int gaps = 0;
    for (const fs::path& path : icon_test::icon_files_in(fixture_folder)) {
        const Bytes file = icon_test::file_bytes(path);
        const WholeFileDecoded result = decode_whole_icon_file(file.data(), file.size(), lenient_rules);
        ++tally[result.outcome];
        // Counts files, not entries: one with three disagreeing entries adds 1.
        if (std::any_of(result.directory.images.begin(), result.directory.images.end(),
                        [](const IconDirectoryImage& image) { return image.disagreeing != 0; }))
            ++disagreeing;
        // The two byte counts are summed first, so a file with both a gap and trailing bytes still
        // counts once.
        if (result.directory.gap_bytes + result.directory.trailing_bytes > 0) ++gaps;
    }
    // Recorded as well as checked, so the numbers stand in the test report even when every
    // expectation holds.
    RecordProperty("entries_disagreeing", disagreeing);
    RecordProperty("gaps_or_trailing", gaps);
    EXPECT_EQ(tally[WholeFileOutcome::Loaded], 204 + 13); // 13 hold 16 x 16 images only
    EXPECT_EQ(tally[WholeFileOutcome::NoFourBitImage], 38);
    EXPECT_EQ(tally[WholeFileOutcome::Os2Icon], 44);
    EXPECT_EQ(tally[WholeFileOutcome::NotIconFile], 1);
    EXPECT_EQ(disagreeing, 6);
    EXPECT_EQ(gaps, 8);
}

// Where the parts of one 16-colour image lie, as offsets from the start of the file. The parts
// follow each other without a break, so each ends where the next begins, and end is one past the
// last mask byte.
struct Region {
    std::size_t palette, pixels, mask, end;
    std::size_t side;
    // A mask byte of the image's bits, not of the padding of a 16 x 16 image's rows.
    bool mask_bits(std::size_t i) const { return i >= mask && i < end && (i - mask) % 4 < side / 8; }
};

// Holds only for a square 4-bit image with a 40-byte header, 16 palette entries of 4 bytes and
// mask rows of 4 bytes, so it is called only for the edited image of a Loaded file. A 32 x 32
// image at offset 22 has its palette at 62, pixels at 126, mask at 638 and end at 766; a 16 x 16
// one there has its mask at 254 and end at 318.
Region region_of(const IconDirectoryImage& image) {
    const std::size_t side = image.width;
    const std::size_t palette = image.entry.offset + 40;
    const std::size_t mask = palette + 64 + side * side / 2;
    return {palette, palette + 64, mask, mask + side * 4, side};
}

// The tools of others that read icon files, and how each names an image.
struct Reader {
    // Also the name of the tool's path in the scratch directory and the prefix of its recorded
    // properties.
    const char* name;
    bool present;
    // Takes all the icon files and a path in the scratch directory, and returns one map of decoded
    // images for each file, in the order given. The comparison relies on that order.
    std::vector<icon_test::DecodedImages> (*images)(const std::vector<fs::path>&, const fs::path&);
    // Says what the keys of those maps are, so that an image of the directory can be looked up in
    // them.
    enum { Index, Frame, Offset } key; // a Frame is the Index when there are as many as entries
    // Filled in by the comparison loop and reported at the end; a tool that is not installed keeps
    // its zeros.
    int files = 0, images_compared = 0, not_compared = 0;
};

// Works in two stages. Each loaded file is saved unchanged and then with one pixel painted, both
// checked byte by byte against what went in; copies of the three states are then given to the
// other tools, which must still read the images that were not edited as before.
TEST_F(MultiIconFixturesTest, SavesChangeOnlyTheEditedImage) {
    ScratchDirectory scratch{ScratchUse::AsCurrentDirectory};
    Reader readers[] = {
        {"icotool", icon_test::on_path("icotool"), icon_test::icotool_images, Reader::Index},
        {"ImageMagick", icon_test::imagemagick_present(), icon_test::imagemagick_images, Reader::Frame},
        {"Pillow", !icon_test::pillow_python().empty(), icon_test::pillow_images, Reader::Offset},
    };
    // What the second stage needs of a file, copied because the decoded result ends with its turn
    // of the loop.
    struct KeptFile {
        std::string name;
        std::size_t edited;
        std::vector<IconDirectoryImage> images;
    };
    // Kept in step with icons: entry f owns icons 3f, 3f + 1 and 3f + 2.
    std::vector<KeptFile> kept_files;
    std::vector<fs::path> icons; // three a file: read, saved unchanged, saved painted
    int loaded = 0, palette_kept = 0, palette_rewritten = 0;
    for (const fs::path& path : icon_test::icon_files_in(fixture_folder)) {
        const Bytes file = icon_test::file_bytes(path);
        const WholeFileDecoded result = decode_whole_icon_file(file.data(), file.size(), lenient_rules);
        if (result.outcome != WholeFileOutcome::Loaded) continue;
        SCOPED_TRACE(path.filename().string());
        const Region edited = region_of(result.directory.images[static_cast<std::size_t>(result.edited)]);
        // The editor works on a copy under a fixed short name, so the fixture itself is never
        // written.
        scratch.write("F.ICO", std::string(file.begin(), file.end()));
        std::strcpy(editor.FileName, "F.ICO");
        ASSERT_EQ(load_icon(test_document()), 1);
        ++loaded;
        // A copy, not a reference, since the reload below replaces the document's picture.
        const IconImage opened = test_picture();

        save_icon(test_document()); // F3 unchanged
        const std::string saved_text = scratch.read("F.ICO");
        const Bytes saved(saved_text.begin(), saved_text.end());
        ASSERT_EQ(saved.size(), file.size());
        // Three cases. The mask's own bits must come back as 0, since these rules do not keep
        // transparency. Everything outside the image's palette, pixels and mask bits must be as
        // read, which takes in the directory, the other images and the padding of a 16 x 16 mask:
        // of each 4-byte row, bytes 0 and 1 must be 0 and bytes 2 and 3 unchanged. Palette and
        // pixels are left out because a save may rewrite them together.
        for (std::size_t i = 0; i < file.size(); ++i) {
            if (edited.mask_bits(i)) {
                ASSERT_EQ(saved[i], 0) << "mask byte " << i;
            } else if (i < edited.palette || i >= edited.mask) {
                ASSERT_EQ(saved[i], file[i]) << "byte " << i;
            }
        }
        // Covers palette and pixels in one range: a reordered palette goes with renumbered pixels,
        // so the two are kept or rewritten as one.
        const bool kept = std::equal(saved.begin() + static_cast<std::ptrdiff_t>(edited.palette),
                                     saved.begin() + static_cast<std::ptrdiff_t>(edited.mask),
                                     file.begin() + static_cast<std::ptrdiff_t>(edited.palette));
        ++(kept ? palette_kept : palette_rewritten);
        std::strcpy(editor.FileName, "F.ICO");
        ASSERT_EQ(load_icon(test_document()), 1);
        // This is the check on a rewritten palette: its bytes may differ, but the picture must
        // not.
        EXPECT_EQ(test_picture(), opened) << "the saved picture reads differently";

        // One pixel painted: the bottom-left one, the high nibble of the first pixel byte.
        IconImage& picture = test_picture();
        // Image rows are stored from the bottom up, so this pixel lies in the first pixel byte.
        // Moving on from the colour already there makes sure that the byte changes.
        mark_pixel(picture, 0, picture.side - 1, advance_colour(pixel_at(picture, 0, picture.side - 1)));
        std::strcpy(editor.FileName, "G.ICO");
        save_icon(test_document());
        const std::string painted = scratch.read("G.ICO");
        ASSERT_EQ(painted.size(), saved.size());
        // Compared with the first save and not with the file read, so a palette rewritten there
        // does not count as a difference. The test works both ways: the one pixel byte must differ
        // and every other byte must not.
        for (std::size_t i = 0; i < saved.size(); ++i) {
            const bool pixel = i == edited.pixels;
            ASSERT_EQ(static_cast<std::uint8_t>(painted[i]) != saved[i], pixel) << "byte " << i;
        }
        // The low nibble is the pixel to the right, which must stay: 0x3C may become 0x4C but not
        // 0x4D.
        EXPECT_EQ(static_cast<std::uint8_t>(painted[edited.pixels]) & 0x0F, saved[edited.pixels] & 0x0F);

        // Kept for the tools of others: the file read and both saves.
        if (result.directory.images.size() < 2) continue;
        // F.ICO and G.ICO are overwritten by the next file, so the states are copied to a folder
        // numbered by this file's place in kept_files. The number is taken before the file is
        // added.
        const fs::path aside = scratch.make_subdirectory(std::to_string(kept_files.size()));
        write_host_file(aside / "read.ico", std::string(file.begin(), file.end()));
        fs::copy_file(scratch.file("F.ICO"), aside / "unchanged.ico");
        fs::copy_file(scratch.file("G.ICO"), aside / "painted.ico");
        kept_files.push_back({path.filename().string(), static_cast<std::size_t>(result.edited),
                              result.directory.images});
        // The order matters: the comparison finds the file read at 3f and the saves at 3f + 1 and
        // 3f + 2.
        icons.insert(icons.end(), {aside / "read.ico", aside / "unchanged.ico", aside / "painted.ico"});
    }
    // Each tool once over all of them (one start of Python for them all): the
    // images other than the edited one decode from both saves as from the file read.
    for (Reader& reader : readers) {
        // A missing tool is passed over without failing the test; the byte checks above have run
        // by then.
        if (!reader.present) continue;
        const auto decoded = reader.images(icons, scratch.file(reader.name));
        for (std::size_t f = 0; f < kept_files.size(); ++f) {
            const auto& [name, edited, images] = kept_files[f];
            const auto& before = decoded[3 * f];
            // If a tool gives 2 frames for 3 images, nothing tells which image was dropped, so
            // frame numbers are not matched to entries for that file.
            const bool mapped = reader.key != Reader::Frame || before.size() == images.size();
            bool any = false;
            for (std::size_t k = 0; k < images.size(); ++k) {
                // The edited image is meant to change in the painted save.
                if (k == edited) continue;
                // An offset read from the original directory also finds the image in both saves,
                // because the byte checks have shown the directory unchanged.
                const std::size_t key = reader.key == Reader::Offset ? images[k].entry.offset : k;
                const auto read = before.find(key);
                // An image the tool cannot read even from the original file says nothing about the
                // save, so it is counted and not failed.
                if (!mapped || read == before.end()) {
                    ++reader.not_compared;
                    continue;
                }
                // The step from the file read to each save within its group of three.
                for (const std::size_t save : {std::size_t{1}, std::size_t{2}}) {
                    const auto& after = decoded[3 * f + save];
                    const auto again = after.find(key);
                    // An image that was readable before and is absent after a save fails here,
                    // just like one whose pixels differ.
                    EXPECT_TRUE(again != after.end() && again->second == read->second)
                        << reader.name << " reads image " << k + 1 << " of " << name << " differently after the "
                        << (save == 1 ? "unchanged" : "painted") << " save";
                }
                ++reader.images_compared;
                any = true;
            }
            // Adds 1 if at least one image of this file was compared.
            reader.files += any;
        }
    }
    RecordProperty("loaded", loaded);
    RecordProperty("palette_kept", palette_kept);
    RecordProperty("palette_rewritten", palette_rewritten);
    std::printf("loaded %d: palette kept %d, rewritten %d; other images compared", loaded, palette_kept,
                palette_rewritten);
    for (const Reader& reader : readers) {
        if (!reader.present) {
            std::printf("; %s not installed", reader.name);
            continue;
        }
        const std::string name = reader.name;
        RecordProperty(name + "_files", reader.files);
        RecordProperty(name + "_images", reader.images_compared);
        RecordProperty(name + "_not_compared", reader.not_compared);
        std::printf("; %s: %d images in %d files (%d not decoded)", reader.name, reader.images_compared,
                    reader.files, reader.not_compared);
    }
    std::printf("\n");
    EXPECT_EQ(loaded, 204 + 13); // and the 16 x 16-only files
}

// With --transparency the mask is kept: a file whose palette is kept comes
// back byte for byte, and every file keeps the edited image's mask.
TEST_F(MultiIconFixturesTest, WithTransparencySavesUnchangedKeepTheMask) {
    ScratchDirectory scratch{ScratchUse::AsCurrentDirectory};
    // Replaces the rules from SetUp; TearDown puts the strict ones back.
    load_rules = DecodeRules{true, true};
    int loaded = 0, identical = 0;
    for (const fs::path& path : icon_test::icon_files_in(fixture_folder)) {
        const Bytes file = icon_test::file_bytes(path);
        // Decoded with the same rules as load_icon uses, so the region belongs to the image the
        // editor opens.
        const WholeFileDecoded result = decode_whole_icon_file(file.data(), file.size(), load_rules);
        if (result.outcome != WholeFileOutcome::Loaded) continue;
        SCOPED_TRACE(path.filename().string());
        const Region edited = region_of(result.directory.images[static_cast<std::size_t>(result.edited)]);
        scratch.write("F.ICO", std::string(file.begin(), file.end()));
        std::strcpy(editor.FileName, "F.ICO");
        ASSERT_EQ(load_icon(test_document()), 1);
        ++loaded;
        save_icon(test_document());
        const std::string saved_text = scratch.read("F.ICO");
        const Bytes saved(saved_text.begin(), saved_text.end());
        ASSERT_EQ(saved.size(), file.size());
        for (std::size_t i = 0; i < file.size(); ++i) {
            // Unlike the test without transparency, the mask is compared too, so only palette and
            // pixels may differ.
            if (i < edited.palette || i >= edited.mask) {
                ASSERT_EQ(saved[i], file[i]) << "byte " << i;
            }
        }
        // Counted and printed but not required, since a rewritten palette makes a file differ
        // without any fault in its mask.
        if (saved == file) ++identical;
    }
    RecordProperty("identical", identical);
    std::printf("--transparency: %d of %d saved unchanged byte for byte\n", identical, loaded);
    EXPECT_EQ(loaded, 204 + 13); // and the 16 x 16-only files
}

} // namespace

// Every 16-colour image out as the exported PNG and in again, as
// --all-images and --into carry them: a file comes back byte for byte unless
// an image's palette is no order of the standard colours, which the import
// matches to them (as for a file of one image).
TEST_F(MultiIconFixturesTest, EveryImageGoesOutAsPngAndBackIn) {
    int files = 0, whole = 0, images = 0, exact = 0;
    for (const fs::path& path : icon_test::icon_files_in(fixture_folder)) {
        const Bytes file = icon_test::file_bytes(path);
        // Starts as the whole file and has its images replaced one at a time, so whatever belongs
        // to no 16-colour image is carried over as it was.
        Bytes back = file;
        bool any = false;
        for (const IconDirectoryImage& image : read_icon_directory(file.data(), file.size()).images) {
            ImageParts parts{};
            // Images that cannot be taken out as 16-colour parts stay in back untouched.
            if (!extract_image_parts(file.data(), file.size(), image, parts)) continue;
            any = true;
            ++images;
            const Bytes png = export_image_parts_png(parts);
            const ImagePngImport in = import_image_parts_png(png.data(), png.size(), lenient_rules, false);
            ASSERT_NE(in.outcome, PngImportOutcome::Refused) << path;
            // The parts go back into the place of the old image, so the side has to be the same.
            ASSERT_EQ(in.parts.side, parts.side) << path;
            exact += in.outcome == PngImportOutcome::Exact;
            ASSERT_TRUE(splice_image_parts(back.data(), back.size(), image, in.parts)) << path;
        }
        files += any;
        // Files without a 16-colour image would match trivially and are not counted.
        whole += any && back == file;
    }
    EXPECT_EQ(files, 217);
    // The other 5 of the 217 have an image whose palette the import had to match to the standard
    // colours.
    EXPECT_EQ(whole, 212);
    std::printf("%d files, %d images: %d exact, %d files back byte for byte\n", files, images, exact, whole);
}

// The files of no 16-colour image open on a view, say so and save back byte
// for byte; every image that is not edited is reached as a view, its pixels
// as icotool decodes them (alpha exactly, colours wherever opaque).
TEST_F(MultiIconFixturesTest, FilesOfOtherDepthsOpenOnAViewAndEveryImageIsReached) {
    ScratchDirectory scratch{ScratchUse::AsCurrentDirectory};
    load_rules = DecodeRules{true, true};
    int opened_on_view = 0, images = 0, views = 0, scaled = 0, compared = 0;
    std::map<std::string, int> shown_kinds;
    std::vector<fs::path> icons;
    std::vector<std::vector<ImagePixels>> decoded_views; // by file, by directory index (width 0: not a view)
    for (const fs::path& path : icon_test::icon_files_in(fixture_folder)) {
        const Bytes file = icon_test::file_bytes(path);
        const WholeFileDecoded result = decode_whole_icon_file(file.data(), file.size(), load_rules);
        if (result.outcome != WholeFileOutcome::Loaded && result.outcome != WholeFileOutcome::NoFourBitImage)
            continue;
        SCOPED_TRACE(path.filename().string());
        scratch.write("F.ICO", std::string(file.begin(), file.end()));
        std::strcpy(editor.FileName, "F.ICO");
        ASSERT_EQ(load_icon(test_document()), 1);
        const Document& document = test_document();
        EXPECT_EQ(document.images.size(), result.directory.images.size()) << "every image reached";
        images += static_cast<int>(document.images.size());
        if (result.outcome == WholeFileOutcome::NoFourBitImage) {
            ++opened_on_view;
            // With nothing to edit in the file, the image shown on opening must be a view.
            ASSERT_TRUE(test_image().view);
            // An image's entry is its index in the file's directory, which is what links the
            // document back to the decoded result.
            const IconDirectoryImage& shown = result.directory.images[static_cast<std::size_t>(test_image().entry)];
            ++shown_kinds[std::to_string(shown.width) + "x" + std::to_string(shown.height) + " " +
                          std::to_string(shown.bit_count) + "-bit" + (shown.format == ImageFormat::Png ? " PNG" : "")];
            // Saving while a view is shown must leave the file as it was.
            save_icon(test_document());
            EXPECT_EQ(scratch.read("F.ICO"), std::string(file.begin(), file.end())) << "a view saves nothing";
        }
        // One slot for each directory entry, so a view's pixels sit under the index icotool uses;
        // the slot of an edited image keeps width 0.
        std::vector<ImagePixels> pixels(result.directory.images.size());
        for (const DocumentImage& image : document.images) {
            if (!image.view) continue;
            ++views;
            const IconDirectoryImage& entry = result.directory.images[static_cast<std::size_t>(image.entry)];
            // Counts the views whose longer side is over the limit: with either side above
            // largest_view_side the image is scaled.
            scaled += std::max(entry.width, entry.height) > largest_view_side;
            // Decoded from the file's bytes and not taken from the document's view, so a view that
            // is scaled down can still be compared pixel by pixel.
            ASSERT_TRUE(decode_directory_image(file.data(), file.size(), entry,
                                               pixels[static_cast<std::size_t>(image.entry)]));
        }
        // Numbered by the file's place in icons, which is also its place in decoded_views; both
        // grow by one for each file.
        const fs::path aside = scratch.make_subdirectory("v" + std::to_string(icons.size()));
        write_host_file(aside / "read.ico", std::string(file.begin(), file.end()));
        icons.push_back(aside / "read.ico");
        decoded_views.push_back(std::move(pixels));
    }
    if (icon_test::on_path("icotool")) {
        const auto decoded = icon_test::icotool_images(icons, scratch.file("icotool"));
        for (std::size_t f = 0; f < icons.size(); ++f) {
            for (std::size_t k = 0; k < decoded_views[f].size(); ++k) {
                const ImagePixels& ours = decoded_views[f][k];
                const auto theirs = decoded[f].find(k);
                // Passes over edited images and those icotool did not decode.
                if (ours.width == 0 || theirs == decoded[f].end()) continue;
                const std::string& rgba = theirs->second;
                ASSERT_EQ(rgba.size(), ours.rgba.size()) << icons[f] << " image " << k;
                std::size_t differing = 0;
                // Four bytes a pixel, alpha last.
                for (std::size_t i = 0; i < rgba.size(); i += 4) {
                    const auto alpha = static_cast<std::uint8_t>(rgba[i + 3]);
                    // Alpha must match at each pixel, the colours only where it is 255. With alpha
                    // 0 on both sides, 10 20 30 and 0 0 0 count as the same; with alpha 255 they
                    // differ.
                    bool same = alpha == ours.rgba[i + 3];
                    for (std::size_t c = 0; c < 3 && alpha == 255; ++c)
                        same = same && static_cast<std::uint8_t>(rgba[i + c]) == ours.rgba[i + c];
                    // Adds 1 for a differing pixel, however many of its bytes differ.
                    differing += !same;
                }
                EXPECT_EQ(differing, 0u) << icons[f] << " image " << k;
                ++compared;
            }
        }
    }
    std::printf("%d files opened on a view; %d images reached, %d of them views (%d scaled down), %d compared "
                "with icotool; shown:",
                opened_on_view, images, views, scaled, compared);
    for (const auto& [kind, count] : shown_kinds) std::printf(" %s %d,", kind.c_str(), count);
    std::printf("\n");
    // The same 38 files that the first test tallies as NoFourBitImage.
    EXPECT_EQ(opened_on_view, 38);
}
