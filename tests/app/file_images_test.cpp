// The images of a file of several under --lenient: stepping from one to the
// next (views among them) keeps every image's edits and history, a save writes every edited
// image and no other byte, a 16 x 16-only file opens, and however many images
// hold edits, stepping goes on and none drops an edit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/load_save.h"
#include "app/program_state.h"
#include "document/icon_files.h"
#include "document/icon_whole_file.h"
#include "document/undo_history.h"
#include "screen/screen_layout.h"
#include "support/document_icon_bytes.h"
#include "support/icon_scratch.h"
#include "support/multi_icon_bytes.h"
#include "support/scratch_directory.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

using icon_test::bitmap_image;
using icon_test::Bytes;
using icon_test::multi_icon_file;
using icon_test::standard_bitmap_image;

// 32 x 32, 16 x 16, an 8-bit 32 x 32 image (a view), 16 x 16 again; gaps and trailing bytes.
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
        reset_test_document();
        load_rules = DecodeRules{true, true};
        ASSERT_EQ(set_up_screen(), 16);
    }
    void TearDown() override { load_rules = strict_rules; }

    void open(const Bytes& file) {
        scratch.write("M.ICO", text_of(file));
        std::strcpy(editor.FileName, "M.ICO");
        ASSERT_EQ(load_icon(test_document()), 1);
    }
    Bytes saved() const { return bytes_of(scratch.read("M.ICO")); }
    // A change as the edit mode makes one: a step of the history.
    static void paint(int x, int y, PixelValue value) {
        begin_step(test_image().history, test_picture());
        mark_pixel(test_picture(), x, y, value);
        end_step(test_image().history, test_picture());
        test_image().change = Changed;
    }
    static void step() { ASSERT_EQ(step_to_next_image(test_document(), load_rules), ImageStep::Stepped); }
};

TEST_F(FileImagesTest, StepsThroughEveryImageInDirectoryOrderAndRound) {
    open(three_editable());
    const int sides[] = {16, 32, 16, 32};
    const bool views[] = {false, true, false, false};
    for (int i = 0; i < 4; ++i) {
        step();
        EXPECT_EQ(test_document().shown, (i + 1) % 4);
        EXPECT_EQ(test_picture().side, sides[i]);
        EXPECT_EQ(test_image().view, views[i]);
        EXPECT_EQ(test_document().images.size(), 4);
    }
}

TEST_F(FileImagesTest, EachImageKeepsItsEditsAndItsHistory) {
    open(three_editable());
    const IconImage first = test_picture();
    paint(0, 0, 12);
    step();
    const IconImage second = test_picture();
    paint(1, 1, 9);
    paint(2, 2, 9);
    EXPECT_TRUE(undo_step(test_image().history, test_picture()));
    step();
    step();
    step(); // over the view and round to the first
    EXPECT_EQ(pixel_at(test_picture(), 0, 0), 12);
    EXPECT_EQ(test_image().change, Changed);
    EXPECT_TRUE(undo_step(test_image().history, test_picture()));
    EXPECT_EQ(test_picture(), first);
    EXPECT_FALSE(undo_step(test_image().history, test_picture())) << "the first image's history holds one step";
    step();
    EXPECT_EQ(pixel_at(test_picture(), 1, 1), 9) << "the second image as it was left";
    EXPECT_EQ(pixel_at(test_picture(), 2, 2), second.pixels[pixel_index(2, 2, second.side)]);
    EXPECT_TRUE(redo_step(test_image().history, test_picture()));
    EXPECT_EQ(pixel_at(test_picture(), 2, 2), 9);
    EXPECT_TRUE(undo_step(test_image().history, test_picture()));
    EXPECT_TRUE(undo_step(test_image().history, test_picture()));
    EXPECT_EQ(test_picture(), second);
}

TEST_F(FileImagesTest, AnUnchangedSaveAfterVisitingEditingAndUndoingIsByteForByte) {
    const Bytes file = three_editable();
    open(file);
    for (int i = 0; i < 3; ++i) {
        paint(3, 3, 5);
        ASSERT_TRUE(undo_step(test_image().history, test_picture()));
        step();
    }
    EXPECT_TRUE(unsaved_changes(test_document()));
    save_icon(test_document());
    EXPECT_FALSE(unsaved_changes(test_document()));
    EXPECT_EQ(saved(), file);
}

TEST_F(FileImagesTest, AnEditInTheSecondImageChangesOnlyItsBytes) {
    const Bytes file = three_editable();
    open(file);
    step();
    // Bottom left of the 16 x 16 picture, the high nibble of its first pixel
    // byte: another colour, the mask bit as it was.
    paint(0, 15, static_cast<PixelValue>(pixel_at(test_picture(), 0, 15) ^ 1));
    step();
    step();
    EXPECT_EQ(test_image().change, Unchanged) << "the image shown";
    EXPECT_TRUE(unsaved_changes(test_document())) << "the one parked";
    save_icon(test_document());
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
    ASSERT_TRUE(unsaved_changes(test_document()));
    let_changes_go(test_document());
    EXPECT_FALSE(unsaved_changes(test_document()));
    step();
    step();
    EXPECT_NE(pixel_at(test_picture(), 0, 0), 12) << "read from the file again";
}

TEST_F(FileImagesTest, ASixteenOnlyFileOpensAndSavesByteForByte) {
    const Bytes file = multi_icon_file({standard_bitmap_image(16, 7), bitmap_image(48, 32, 8)}, 0, 2);
    open(file);
    EXPECT_EQ(test_picture().side, 16);
    EXPECT_FALSE(test_image().view) << "the editable image before the view";
    EXPECT_EQ(test_document().images.size(), 2);
    EXPECT_EQ(test_picture().pixels.size(), std::size_t{16 * 16}) << "nothing beyond the 16 x 16 picture";
    step();
    EXPECT_TRUE(test_image().view);
    step();
    save_icon(test_document());
    EXPECT_EQ(saved(), file);

    // Without --transparency only the mask's bits are written, all zero; the padding of its rows stays.
    load_rules = lenient_rules;
    open(file);
    paint(0, 15, advance_colour(pixel_at(test_picture(), 0, 15)));
    save_icon(test_document());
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

// Nine images edited in turn, more than the editor ever had room to park:
// the ninth steps on like the others, every image keeps its edit, and a save
// writes them all, read back from the file.
TEST_F(FileImagesTest, BeyondTheParkedImagesTheStepWaitsForASave) {
    constexpr int edited = 9;
    std::vector<Bytes> images;
    for (unsigned i = 0; i < edited + 1; ++i) images.push_back(standard_bitmap_image(16, 10 + i));
    open(multi_icon_file(images));
    for (int i = 0; i < edited; ++i) {
        ASSERT_NE(pixel_at(test_picture(), 4, 4), 13) << "image " << i;
        paint(4, 4, 13);
        step();
    }
    EXPECT_EQ(test_document().shown, edited);
    EXPECT_EQ(test_image().change, Unchanged) << "the tenth, not edited";
    step();
    EXPECT_EQ(test_document().shown, 0);
    for (int i = 0; i < edited; ++i) {
        EXPECT_EQ(pixel_at(test_picture(), 4, 4), 13) << "image " << i;
        EXPECT_EQ(test_image().change, Changed) << "image " << i;
        step();
    }

    save_icon(test_document());
    EXPECT_FALSE(unsaved_changes(test_document()));
    ASSERT_EQ(load_icon(test_document()), 1);
    for (int i = 0; i < edited; ++i) {
        EXPECT_EQ(test_document().shown, i);
        EXPECT_EQ(pixel_at(test_picture(), 4, 4), 13) << "image " << i << " saved, and read back from the file";
        EXPECT_EQ(test_image().change, Unchanged);
        step();
    }
    EXPECT_NE(pixel_at(test_picture(), 4, 4), 13) << "the tenth as the file held it";
}

// An image that cannot be decoded (a PNG header alone) is not among them.
TEST_F(FileImagesTest, AStepInAFileOfOneImageOrOf766BytesDoesNothing) {
    open(multi_icon_file({standard_bitmap_image(32, 1), icon_test::png_image_stub(32)}));
    EXPECT_EQ(step_to_next_image(test_document(), load_rules), ImageStep::None);
    write_icon_file(scratch, "ONE.ICO", test_picture());
    std::strcpy(editor.FileName, "ONE.ICO");
    ASSERT_EQ(load_icon(test_document()), 1);
    EXPECT_EQ(step_to_next_image(test_document(), load_rules), ImageStep::None);
}

} // namespace
