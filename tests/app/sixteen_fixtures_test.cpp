// The shared corpus of files of several images, every 16-colour image of them
// visited (skips without ../shared): the 16 x 16-only files open, and F3
// unchanged under --lenient --transparency gives a file back byte for byte
// wherever its palettes are standard, also after every image was visited,
// edited and its edit undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/load_save.h"
#include "app/program_state.h"
#include "document/icon_image_parts.h"
#include "document/icon_whole_file.h"
#include "document/undo_history.h"
#include "screen/screen_layout.h"
#include "support/scratch_directory.h"
#include "support/shared_fixtures.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const fs::path fixture_folder = icon_test::shared_fixtures("multi-icons");

class SixteenFixturesTest : public ::testing::Test {
  protected:
    ScratchDirectory scratch{ScratchUse::AsCurrentDirectory};
    std::vector<fs::path> files;

    void SetUp() override {
        if (!fs::is_directory(fixture_folder)) GTEST_SKIP() << fixture_folder << " is not there";
        reset_program_state(false);
        reset_test_document();
        load_rules = DecodeRules{true, true};
        ASSERT_EQ(set_up_screen(), 16);
        files = icon_test::icon_files_in(fixture_folder);
    }
    void TearDown() override { load_rules = strict_rules; }

    // Loads the file as F.ICO; false when the editor opens nothing of it.
    bool open(const Bytes& file) {
        scratch.write("F.ICO", std::string(file.begin(), file.end()));
        std::strcpy(editor.FileName, "F.ICO");
        return load_icon(test_document()) == 1;
    }
    Bytes saved() const {
        const std::string text = scratch.read("F.ICO");
        return Bytes(text.begin(), text.end());
    }
    // Whether a save writes the palette of every 16-colour image of the file
    // back as it stands: a known palette that is written again (A, B), or the
    // standard colours in an order of their own, each with its reserved bytes 0.
    static bool palettes_kept(const Bytes& file) {
        const IconFileDirectory directory = read_icon_directory(file.data(), file.size());
        for (const IconDirectoryImage& image : directory.images) {
            FileImageDecoded shown{};
            if (!decode_file_image(file.data(), file.size(), image, load_rules, shown)) continue;
            const ImageParts written = encode_image_parts(shown.decoded.image, palette_of(shown.decoded));
            if (std::memcmp(written.raw.palette, shown.parts.raw.palette, sizeof written.raw.palette) != 0)
                return false;
        }
        return true;
    }
};

TEST_F(SixteenFixturesTest, TheSixteenOnlyFilesOpenAndSaveUnchangedByteForByte) {
    int opened = 0, identical = 0;
    for (const fs::path& path : files) {
        const Bytes file = icon_test::file_bytes(path);
        const WholeFileDecoded whole = decode_whole_icon_file(file.data(), file.size(), load_rules);
        if (whole.outcome != WholeFileOutcome::Loaded || whole.image.parts.side != 16) continue;
        SCOPED_TRACE(path.filename().string());
        ASSERT_TRUE(open(file));
        ASSERT_EQ(test_picture().side, 16);
        ++opened;
        save_icon(test_document());
        const bool same = saved() == file;
        identical += same;
        if (palettes_kept(file)) {
            EXPECT_TRUE(same) << "its palette is standard";
        }
    }
    std::printf("16 x 16 only: %d open, %d saved unchanged byte for byte\n", opened, identical);
    EXPECT_EQ(opened, 13);
}

// Every image shown in turn, painted and the paint undone, back round to the
// first, then F3: every image was written, and the file comes back as it was
// wherever its palettes are standard.
TEST_F(SixteenFixturesTest, EveryImageVisitedEditedAndUndoneSavesByteForByte) {
    int opened = 0, identical = 0, standard = 0, images = 0;
    for (const fs::path& path : files) {
        const Bytes file = icon_test::file_bytes(path);
        if (!open(file)) continue;
        SCOPED_TRACE(path.filename().string());
        ++opened;
        const int count = std::max(static_cast<int>(test_document().images.size()), 1);
        images += count;
        for (int i = 0; i < count; ++i) {
            begin_step(test_image().history, test_picture());
            mark_pixel(test_picture(), 0, 0, static_cast<PixelValue>(pixel_at(test_picture(), 0, 0) ^ 1));
            end_step(test_image().history, test_picture());
            test_image().change = Changed;
            ASSERT_TRUE(undo_step(test_image().history, test_picture()));
            if (count > 1) {
                ASSERT_EQ(step_to_next_image(test_document(), load_rules), ImageStep::Stepped);
            }
        }
        save_icon(test_document());
        const bool same = saved() == file;
        identical += same;
        if (palettes_kept(file)) {
            ++standard;
            EXPECT_TRUE(same) << "its palettes are standard";
        }
    }
    std::printf("every image visited (%d images in %d files): %d files with palettes written as they stand, "
                "%d back byte for byte\n",
                images, opened, standard, identical);
    EXPECT_EQ(opened, 204 + 13 + 38); // 38 of them on a view, holding no 16-colour image
}

} // namespace
