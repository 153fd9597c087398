// The undo history of one image: steps, their order, and what it keeps when
// it reaches its bound.
#include "document/undo_history.h"

#include <cstddef>

#include <gtest/gtest.h>

#include "document/icon.h"
#include "support/editsave_icons.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

// The helpers fetch the history and picture from the shared test document at each call, so SetUp's
// reset is what keeps one test's steps out of the next.
class UndoHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_test_document(); }

    // One step that paints (column, row) in the colour.
    static void paint_step(int column, int row, EgaColour colour) {
        // Painting a pixel in the colour it already has makes no step, so tests that count steps
        // must choose a colour that differs.
        begin_step(history(), picture());
        mark_pixel(picture(), column, row, colour);
        end_step(history(), picture());
    }
    // One step that changes every pixel: each becomes (pixel + 1) % 16.
    static void whole_picture_step() {
        begin_step(history(), picture());
        for (EgaColour& pixel : picture().pixels) pixel = static_cast<EgaColour>((pixel + 1) % 16);
        end_step(history(), picture());
    }
    // Returns how many steps the history still held, and leaves the picture as it was before the
    // oldest of them.
    static int undo_all() {
        int count = 0;
        while (undo_step(history(), picture())) ++count;
        return count;
    }
    static UndoHistory& history() { return test_image().history; }
    static IconImage& picture() { return test_picture(); }
    static bool undo() { return undo_step(history(), picture()); }
    static bool redo() { return redo_step(history(), picture()); }
};

TEST_F(UndoHistoryTest, UndoAndRedoWalkTheStepsBothWays) {
    const IconImage start = picture();
    paint_step(1, 2, 4);
    const IconImage first = picture();
    // Takes the pixel from 4 to 9, so undoing this step must bring back 4 and not the blank 0.
    paint_step(1, 2, 9); // the same pixel again
    paint_step(5, 5, 15);
    const IconImage third = picture();

    ASSERT_TRUE(undo());
    ASSERT_TRUE(undo());
    EXPECT_TRUE(same_image(picture(), first));
    ASSERT_TRUE(undo());
    EXPECT_TRUE(same_image(picture(), start));
    EXPECT_FALSE(undo());
    EXPECT_TRUE(same_image(picture(), start)) << "nothing to undo changes nothing";

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(redo());
    EXPECT_TRUE(same_image(picture(), third));
    EXPECT_FALSE(redo());
    EXPECT_TRUE(same_image(picture(), third));
}

TEST_F(UndoHistoryTest, ANewStepDropsWhatCouldHaveBeenRedone) {
    paint_step(0, 0, 4);
    paint_step(1, 0, 4);
    ASSERT_TRUE(undo());
    // The undone step at (1, 0) is dropped here, so the next undo takes back (2, 0) and leaves (1,
    // 0) blank.
    paint_step(2, 0, 4);
    EXPECT_FALSE(redo());
    ASSERT_TRUE(undo());
    EXPECT_EQ(pixel_at(picture(), 1, 0), 0);
    EXPECT_EQ(pixel_at(picture(), 2, 0), 0);
    EXPECT_EQ(pixel_at(picture(), 0, 0), 4);
}

TEST_F(UndoHistoryTest, AStepIsWhatChangedBetweenItsBeginAndItsEnd) {
    paint_step(0, 0, 4);
    paint_step(0, 0, 4); // no pixel changed: no step, and the redo stays
    ASSERT_TRUE(undo());
    EXPECT_EQ(pixel_at(picture(), 0, 0), 0);
    EXPECT_TRUE(redo());
    ASSERT_TRUE(undo());
    paint_step(3, 3, 0); // changes nothing either
    EXPECT_TRUE(redo()) << "a step that changed nothing keeps the redo";

    // A stroke: begun again while open, it stays one step from its first begin.
    begin_step(history(), picture());
    mark_pixel(picture(), 7, 7, 2);
    // Pixel (7, 7) is 2 by now. The undo below must still give 0, its value at the first begin.
    begin_step(history(), picture());
    mark_pixel(picture(), 7, 7, 3); // painted twice within the step
    mark_pixel(picture(), 8, 7, 3);
    end_step(history(), picture());
    ASSERT_TRUE(undo());
    EXPECT_EQ(pixel_at(picture(), 7, 7), 0);
    EXPECT_EQ(pixel_at(picture(), 8, 7), 0);
    // The redo before the stroke put this 4 back, and undoing the stroke must not touch it.
    EXPECT_EQ(pixel_at(picture(), 0, 0), 4);

    begin_step(history(), picture());
    mark_pixel(picture(), 9, 9, 5);
    EXPECT_TRUE(undo()) << "undo closes the open step and takes it back";
    EXPECT_EQ(pixel_at(picture(), 9, 9), 0);
}

TEST_F(UndoHistoryTest, SmallAndWholePictureStepsTakeTurns) {
    picture() = patterned_image();
    const IconImage start = picture();
    whole_picture_step();
    // The corner holds 9 in the pattern and 10 after the whole-picture step, so painting 0 is a
    // real change and the count below is 3.
    paint_step(31, 31, 0);
    whole_picture_step();
    const IconImage end = picture();
    EXPECT_EQ(undo_all(), 3);
    EXPECT_TRUE(same_image(picture(), start));
    while (redo()) {
    }
    EXPECT_TRUE(same_image(picture(), end));
}

TEST_F(UndoHistoryTest, AThousandAndOneStepsThenAThousandUndosLeaveTheFirst) {
    for (int i = 0; i < 1001; ++i)
        paint_step(i % 32, i / 32 % 32, static_cast<EgaColour>(1 + i % 15));
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(undo()) << i;
    // Only step 0 remains, which painted (0, 0) in colour 1 + 0 % 15 = 1.
    IconImage first{};
    first.pixels[pixel_index(0, 0)] = 1;
    EXPECT_TRUE(same_image(picture(), first));
}

TEST_F(UndoHistoryTest, FullRingsGiveUpTheOldestSteps) {
    // Whole-picture steps of the colours reach the bound of words after 1,280 of them.
    picture() = patterned_image();
    for (int i = 0; i < 1400; ++i) whole_picture_step();
    // 1400 - 1280 = 120 steps are given up, so undoing the rest stops at the picture after the
    // 120th, where each pixel has gone up by 120, or 8 after the wrap at 16.
    IconImage oldest_kept = patterned_image();
    for (EgaColour& pixel : oldest_kept.pixels) pixel = static_cast<EgaColour>((pixel + 120) % 16);
    EXPECT_EQ(undo_all(), history_budget(icon_size) / sparse_step_limit(icon_size));
    EXPECT_TRUE(same_image(picture(), oldest_kept));

    // Those that change the mask too after 1,024, the largest steps.
    clear_history(history());
    picture() = patterned_image();
    for (int i = 0; i < 1100; ++i) {
        begin_step(history(), picture());
        // Adding 17 moves the colour on by one and adds 16, which is above the colour range: 3
        // becomes 20. The wrap at 32 takes 15 to 0, so every pixel still changes in every step.
        for (PixelValue& pixel : picture().pixels) pixel = static_cast<PixelValue>((pixel + 17) % 32);
        end_step(history(), picture());
    }
    oldest_kept = patterned_image();
    // 1100 - 1024 = 76 steps are given up, and 17 * 76 = 1292 adds 12 after the wrap at 32.
    for (PixelValue& pixel : oldest_kept.pixels) pixel = static_cast<PixelValue>((pixel + 17 * 76) % 32);
    EXPECT_EQ(undo_all(), 1024);
    EXPECT_TRUE(same_image(picture(), oldest_kept));

    // Single-pixel steps reach the bound of steps.
    clear_history(history());
    // The colours 0 and 1 alternate, and the pixel starts at 12 from the picture left above, so
    // every paint is a step and the five oldest are given up.
    for (int i = 0; i < history_steps + 5; ++i) paint_step(0, 0, static_cast<EgaColour>(i % 2));
    EXPECT_EQ(undo_all(), history_steps);
}

TEST_F(UndoHistoryTest, APictureLargerThanThirtyTwoKeepsItsHistory) {
    // Nothing caps the side: a 48 x 48 picture's steps reach every pixel, and
    // its bound is 1,024 of its own largest steps.
    picture() = IconImage(48);
    for (std::size_t i = 0; i < picture().pixels.size(); ++i)
        picture().pixels[i] = static_cast<PixelValue>((7 * i + i / 48) % 16);
    const IconImage start = picture();
    paint_step(47, 47, 15);
    paint_step(0, 0, 9);
    whole_picture_step();
    paint_step(47, 0, 3);
    const IconImage end = picture();
    // Counts four only if the steps at the far corners were recorded as well as the whole-picture
    // one.
    EXPECT_EQ(undo_all(), 4);
    EXPECT_EQ(picture(), start);
    while (redo()) {
    }
    EXPECT_EQ(picture(), end);

    clear_history(history());
    picture() = start;
    for (int i = 0; i < 1100; ++i) {
        begin_step(history(), picture());
        for (PixelValue& pixel : picture().pixels) pixel = static_cast<PixelValue>((pixel + 17) % 32);
        end_step(history(), picture());
    }
    IconImage oldest_kept = start;
    for (PixelValue& pixel : oldest_kept.pixels) pixel = static_cast<PixelValue>((pixel + 17 * 76) % 32);
    // The expected count comes from the side's own budget and largest step. It must be 1,024,
    // since the picture expected below assumes that 76 of the 1,100 steps were given up.
    EXPECT_EQ(undo_all(), history_budget(48) / dense_step_words(48));
    // A second round finds no step and must leave the picture alone.
    EXPECT_EQ(undo_all(), 0);
    EXPECT_EQ(picture(), oldest_kept);
    EXPECT_EQ(picture().side, 48);
}

TEST_F(UndoHistoryTest, ClearingForgetsEverything) {
    paint_step(0, 0, 4);
    ASSERT_TRUE(undo());
    paint_step(1, 1, 4);
    // Clearing happens with one finished step and one still open. An undo would otherwise close
    // the open step and take it back, so clearing has to forget that one too.
    begin_step(history(), picture());
    mark_pixel(picture(), 2, 2, 4);
    clear_history(history());
    EXPECT_FALSE(undo());
    EXPECT_FALSE(redo());
    EXPECT_EQ(pixel_at(picture(), 2, 2), 4) << "the picture stays as it is";
}

} // namespace
