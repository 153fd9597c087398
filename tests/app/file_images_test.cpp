// The images of a file of several under --lenient: stepping from one to the
// next keeps every image's edits and history, a save writes every edited
// image and no other byte, a 16 x 16-only file opens, and the fixed number of
// parked images is a bound that never drops an edit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/load_save.h"
#include "app/program_state.h"
#include "document/file_images.h"
#include "document/icon_files.h"
#include "document/icon_whole_file.h"
#include "document/undo_history.h"
#include "screen/screen_layout.h"
#include "support/document_icon_bytes.h"
#include "support/icon_scratch.h"
#include "support/multi_icon_bytes.h"
#include "support/scratch_directory.h"

namespace {

using icon_test::bitmap_image;
using icon_test::Bytes;
using icon_test::multi_icon_file;
using icon_test::standard_bitmap_image;

// 32 x 32, 16 x 16, an 8-bit 32 x 32 image, 16 x 16 again; gaps and trailing bytes.
Bytes three_editable() {
    return multi_icon_file({standard_bitmap_image(32, 1), standard_bitmap_image(16, 2), bitmap_image(32, 8, 3),
                            standard_bitmap_image(16, 4)},
                           3, 5);
}

// Where the first pixel byte (the bottom-left pixel in its high nibble) of image `index` is.
std::size_t first_pixel_byte(const Bytes& file, std::size_t index) {
    return icon_test::get_le(file, icon_test::entry_at(index) + 12, 4) + 40 + 64;
}

std::string text_of(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Bytes bytes_of(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class FileImagesTest : public ::testing::Test {
  protected:
    ScratchDirectory scratch{ScratchUse::AsCurrentDirectory};

    void SetUp() override {
        reset_program_state(false);
        load_rules = DecodeRules{true, true};
        ASSERT_EQ(set_up_screen(), 16);
    }
    void TearDown() override { load_rules = strict_rules; }

    void open(const Bytes& file) {
        scratch.write("M.ICO", text_of(file));
        std::strcpy(editor.FileName, "M.ICO");
        ASSERT_EQ(load_icon(), 1);
    }
    Bytes saved() const { return bytes_of(scratch.read("M.ICO")); }
    // A change as the edit mode makes one: a step of the history.
    static void paint(int x, int y, PixelValue value) {
        begin_step();
        mark_pixel(x, y, value);
        end_step();
        change_state = Changed;
    }
    static void step() { ASSERT_EQ(step_to_next_image(), ImageStep::Stepped); }
};

TEST_F(FileImagesTest, StepsThroughTheEditableImagesInDirectoryOrderAndRound) {
    open(three_editable());
    const int sides[] = {16, 16, 32};
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_EQ(whole_icon_file.shown, (i + 1) % 3);
        EXPECT_EQ(picture_side, sides[i]);
        EXPECT_EQ(whole_icon_file.images, 3);
    }
}

TEST_F(FileImagesTest, EachImageKeepsItsEditsAndItsHistory) {
    open(three_editable());
    const IconImage first = icon_image;
    paint(0, 0, 12);
    step();
    const IconImage second = icon_image;
    paint(1, 1, 9);
    paint(2, 2, 9);
    EXPECT_TRUE(undo_step());
    step();
    step(); // round to the first
    EXPECT_EQ(pixel_at(0, 0), 12);
    EXPECT_EQ(change_state, Changed);
    EXPECT_TRUE(undo_step());
    EXPECT_EQ(icon_image, first);
    EXPECT_FALSE(undo_step()) << "the first image's history holds one step";
    step();
    EXPECT_EQ(pixel_at(1, 1), 9) << "the second image as it was left";
    EXPECT_EQ(pixel_at(2, 2), second.pixels[pixel_index(2, 2)]);
    EXPECT_TRUE(redo_step());
    EXPECT_EQ(pixel_at(2, 2), 9);
    EXPECT_TRUE(undo_step());
    EXPECT_TRUE(undo_step());
    EXPECT_EQ(icon_image, second);
}

TEST_F(FileImagesTest, AnUnchangedSaveAfterVisitingEditingAndUndoingIsByteForByte) {
    const Bytes file = three_editable();
    open(file);
    for (int i = 0; i < 3; ++i) {
        paint(3, 3, 5);
        ASSERT_TRUE(undo_step());
        step();
    }
    EXPECT_TRUE(unsaved_changes());
    save_icon();
    EXPECT_FALSE(unsaved_changes());
    EXPECT_EQ(saved(), file);
}

TEST_F(FileImagesTest, AnEditInTheSecondImageChangesOnlyItsBytes) {
    const Bytes file = three_editable();
    open(file);
    step();
    // Bottom left of the 16 x 16 picture, the high nibble of its first pixel
    // byte: another colour, the mask bit as it was.
    paint(0, 15, static_cast<PixelValue>(pixel_at(0, 15) ^ 1));
    step();
    step();
    EXPECT_EQ(change_state, Unchanged) << "the image shown";
    EXPECT_TRUE(unsaved_changes()) << "the one parked";
    save_icon();
    const Bytes after = saved();
    ASSERT_EQ(after.size(), file.size());
    const std::size_t changed = first_pixel_byte(file, 1);
    for (std::size_t i = 0; i < file.size(); ++i)
        if (i != changed) {
            ASSERT_EQ(after[i], file[i]) << "byte " << i;
        }
    EXPECT_NE(after[changed] >> 4, file[changed] >> 4);
    EXPECT_EQ(after[changed] & 0x0F, file[changed] & 0x0F);
}

TEST_F(FileImagesTest, LettingTheChangesGoForgetsThoseOfEveryImage) {
    open(three_editable());
    paint(0, 0, 12);
    step();
    ASSERT_TRUE(unsaved_changes());
    let_changes_go();
    EXPECT_FALSE(unsaved_changes());
    step();
    step();
    EXPECT_NE(pixel_at(0, 0), 12) << "read from the file again";
}

TEST_F(FileImagesTest, ASixteenOnlyFileOpensAndSavesByteForByte) {
    const Bytes file = multi_icon_file({standard_bitmap_image(16, 7), bitmap_image(48, 32, 8)}, 0, 2);
    open(file);
    EXPECT_EQ(picture_side, 16);
    EXPECT_EQ(whole_icon_file.images, 1);
    EXPECT_EQ(step_to_next_image(), ImageStep::None) << "one image: nothing to step to";
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x)
            if (x >= 16 || y >= 16) {
                ASSERT_EQ(icon_image.pixels[pixel_index(x, y)], 0);
            }
    save_icon();
    EXPECT_EQ(saved(), file);

    // Without --transparency only the mask's bits are written, all zero; the padding of its rows stays.
    load_rules = lenient_rules;
    open(file);
    paint(0, 15, advance_colour(pixel_at(0, 15)));
    save_icon();
    const Bytes after = saved();
    const std::size_t pixels = first_pixel_byte(file, 0);
    const std::size_t mask = pixels + 128;
    for (std::size_t i = 0; i < file.size(); ++i) {
        SCOPED_TRACE(i);
        if (i >= mask && i < mask + 64 && (i - mask) % 4 < 2) {
            EXPECT_EQ(after[i], 0);
        } else if (i != pixels) {
            EXPECT_EQ(after[i], file[i]);
        }
    }
    EXPECT_NE(after[pixels], file[pixels]);
}

// Eight images parked with changes fill the slots: a ninth changed one stays
// shown, nothing lost; after a save their pictures are what the file holds,
// so their slots give way and stepping goes on, the saved edits read back.
TEST_F(FileImagesTest, BeyondTheParkedImagesTheStepWaitsForASave) {
    std::vector<Bytes> images;
    for (unsigned i = 0; i < parked_image_limit + 2; ++i) images.push_back(standard_bitmap_image(16, 10 + i));
    open(multi_icon_file(images));
    for (int i = 0; i < parked_image_limit; ++i) {
        paint(4, 4, 13);
        step();
    }
    paint(4, 4, 13);
    const IconImage ninth = icon_image;
    EXPECT_EQ(step_to_next_image(), ImageStep::SlotsFull);
    EXPECT_EQ(whole_icon_file.shown, parked_image_limit);
    EXPECT_EQ(icon_image, ninth);
    EXPECT_EQ(change_state, Changed);

    save_icon();
    step();
    EXPECT_EQ(whole_icon_file.shown, parked_image_limit + 1);
    step();
    EXPECT_EQ(whole_icon_file.shown, 0);
    EXPECT_EQ(pixel_at(4, 4), 13) << "saved, and read back from the file";
    EXPECT_EQ(change_state, Unchanged);
}

TEST_F(FileImagesTest, AStepInAFileOfOneImageOrOf766BytesDoesNothing) {
    open(multi_icon_file({standard_bitmap_image(32, 1), bitmap_image(32, 8, 3)}));
    EXPECT_EQ(step_to_next_image(), ImageStep::None);
    write_icon_file(scratch, "ONE.ICO", icon_image);
    std::strcpy(editor.FileName, "ONE.ICO");
    ASSERT_EQ(load_icon(), 1);
    EXPECT_EQ(step_to_next_image(), ImageStep::None);
}

} // namespace
