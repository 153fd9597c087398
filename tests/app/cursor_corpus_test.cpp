// The shared cursors, where they are at hand, under --lenient --transparency:
// on every one that opens on an image it edits, a hot spot set and then a
// flip lands where the picture's pixel went, and a save and a new load give
// back that picture with that hot spot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/cursor_keys.h"
#include "app/load_save.h"
#include "app/program_state.h"
#include "app/tool_keys.h"
#include "document/icon_whole_file.h"
#include "screen/screen_layout.h"
#include "support/multi_icon_bytes.h"
#include "support/scratch_directory.h"
#include "support/shared_fixtures.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

namespace fs = std::filesystem;

// Both flags are on, for the two options named at the top.
constexpr DecodeRules lenient_kept{true, true};

TEST(CursorCorpus, AHotSpotSetThenAFlipLandsWhereItsPixelWentAndIsSaved) {
    const fs::path folder = icon_test::shared_fixtures("cursors");
    if (!fs::is_directory(folder)) GTEST_SKIP() << folder << " is not there";
    reset_program_state(false);
    reset_test_document();
    load_rules = lenient_kept;
    ASSERT_EQ(set_up_screen(), 16);
    // The file names used below are bare, so the scratch directory must be the current one. Each
    // cursor is copied there, and the shared files are only read.
    ScratchDirectory scratch{ScratchUse::AsCurrentDirectory};
    int files = 0, edited = 0, kept = 0;
    for (const fs::path& path : icon_test::icon_files_in(folder, ".cur")) {
        ++files;
        SCOPED_TRACE(path.filename().string());
        const auto file = icon_test::file_bytes(path);
        scratch.write("F.CUR", std::string(file.begin(), file.end()));
        std::strcpy(editor.FileName, "F.CUR");
        // Cursors that are refused or that open on a view are passed over, as there is no picture
        // to edit.
        if (load_icon(test_document()) != 1 || test_image().view) continue;
        ++edited;
        const int side = test_picture().side;
        // Column 1, row 2 is off the middle, so a flip has to move it: to column side - 1 - 1,
        // which is 30 for a side of 32, with the row unchanged.
        editor.cursor_column = 1;
        editor.cursor_row = 2;
        const PixelValue pointing = pixel_at(test_picture(), 1, 2);
        hot_spot_key(test_document());
        flip_left_right_key(test_document());
        // Set by hand so that the save has a changed picture to write, whatever the two handlers
        // did to the flag.
        test_image().change = Changed;
        ASSERT_TRUE(test_picture().hot_spot.has_value());
        EXPECT_EQ(test_picture().hot_spot->x, side - 2);
        EXPECT_EQ(test_picture().hot_spot->y, 2);
        EXPECT_EQ(pixel_at(test_picture(), side - 2, 2), pointing);
        const IconImage flipped = test_picture();
        const int shown = test_document().shown;
        std::strcpy(editor.FileName, "G.CUR");
        save_icon(test_document());
        ASSERT_EQ(load_icon(test_document()), 1);
        // A load picks the image to show by itself, so the earlier choice is put back and that
        // image read again; otherwise two different images could be compared.
        test_document().shown = shown;
        read_file_image(test_document(), test_image(), load_rules);
        kept += test_picture() == flipped;
        EXPECT_EQ(test_picture(), flipped) << "the saved cursor reads back otherwise";
    }
    std::printf("cursors: %d of %d files open on an edited image; %d flipped with their hot spot and read back\n",
                edited, files, kept);
    // Without this a folder in which nothing opens would pass unnoticed.
    EXPECT_GT(edited, 0);
    load_rules = strict_rules;
}

} // namespace
