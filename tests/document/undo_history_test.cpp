// The undo history over the program-wide picture: steps, their order, and
// what the rings keep when they run full.
#include "document/undo_history.h"

#include <gtest/gtest.h>

#include "document/icon.h"
#include "support/editsave_icons.h"

namespace {

class UndoHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_document_state(); }

    // One step that paints (column, row) in the colour.
    static void paint_step(int column, int row, EgaColour colour) {
        begin_step();
        mark_pixel(column, row, colour);
        end_step();
    }
    // One step that changes every pixel: each becomes (pixel + 1) % 16.
    static void whole_picture_step() {
        begin_step();
        for (EgaColour& pixel : icon_image.pixels) pixel = static_cast<EgaColour>((pixel + 1) % 16);
        end_step();
    }
    static int undo_all() {
        int count = 0;
        while (undo_step()) ++count;
        return count;
    }
};

TEST_F(UndoHistoryTest, UndoAndRedoWalkTheStepsBothWays) {
    const IconImage start = icon_image;
    paint_step(1, 2, 4);
    const IconImage first = icon_image;
    paint_step(1, 2, 9); // the same pixel again
    paint_step(5, 5, 15);
    const IconImage third = icon_image;

    ASSERT_TRUE(undo_step());
    ASSERT_TRUE(undo_step());
    EXPECT_TRUE(same_image(icon_image, first));
    ASSERT_TRUE(undo_step());
    EXPECT_TRUE(same_image(icon_image, start));
    EXPECT_FALSE(undo_step());
    EXPECT_TRUE(same_image(icon_image, start)) << "nothing to undo changes nothing";

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(redo_step());
    EXPECT_TRUE(same_image(icon_image, third));
    EXPECT_FALSE(redo_step());
    EXPECT_TRUE(same_image(icon_image, third));
}

TEST_F(UndoHistoryTest, ANewStepDropsWhatCouldHaveBeenRedone) {
    paint_step(0, 0, 4);
    paint_step(1, 0, 4);
    ASSERT_TRUE(undo_step());
    paint_step(2, 0, 4);
    EXPECT_FALSE(redo_step());
    ASSERT_TRUE(undo_step());
    EXPECT_EQ(pixel_at(1, 0), 0);
    EXPECT_EQ(pixel_at(2, 0), 0);
    EXPECT_EQ(pixel_at(0, 0), 4);
}

TEST_F(UndoHistoryTest, AStepIsWhatChangedBetweenItsBeginAndItsEnd) {
    paint_step(0, 0, 4);
    paint_step(0, 0, 4); // no pixel changed: no step, and the redo stays
    ASSERT_TRUE(undo_step());
    EXPECT_EQ(pixel_at(0, 0), 0);
    EXPECT_TRUE(redo_step());
    ASSERT_TRUE(undo_step());
    paint_step(3, 3, 0); // changes nothing either
    EXPECT_TRUE(redo_step()) << "a step that changed nothing keeps the redo";

    // A stroke: begun again while open, it stays one step from its first begin.
    begin_step();
    mark_pixel(7, 7, 2);
    begin_step();
    mark_pixel(7, 7, 3); // painted twice within the step
    mark_pixel(8, 7, 3);
    end_step();
    ASSERT_TRUE(undo_step());
    EXPECT_EQ(pixel_at(7, 7), 0);
    EXPECT_EQ(pixel_at(8, 7), 0);
    EXPECT_EQ(pixel_at(0, 0), 4);

    begin_step();
    mark_pixel(9, 9, 5);
    EXPECT_TRUE(undo_step()) << "undo closes the open step and takes it back";
    EXPECT_EQ(pixel_at(9, 9), 0);
}

TEST_F(UndoHistoryTest, SmallAndWholePictureStepsTakeTurns) {
    icon_image = patterned_image();
    const IconImage start = icon_image;
    whole_picture_step();
    paint_step(31, 31, 0);
    whole_picture_step();
    const IconImage end = icon_image;
    EXPECT_EQ(undo_all(), 3);
    EXPECT_TRUE(same_image(icon_image, start));
    while (redo_step()) {
    }
    EXPECT_TRUE(same_image(icon_image, end));
}

TEST_F(UndoHistoryTest, AThousandAndOneStepsThenAThousandUndosLeaveTheFirst) {
    for (int i = 0; i < 1001; ++i)
        paint_step(i % 32, i / 32 % 32, static_cast<EgaColour>(1 + i % 15));
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(undo_step()) << i;
    IconImage first{};
    first.pixels[pixel_index(0, 0)] = 1;
    EXPECT_TRUE(same_image(icon_image, first));
}

TEST_F(UndoHistoryTest, FullRingsGiveUpTheOldestSteps) {
    // Whole-picture steps of the colours fill the word ring after 1,280 of them.
    icon_image = patterned_image();
    for (int i = 0; i < 1400; ++i) whole_picture_step();
    IconImage oldest_kept = patterned_image();
    for (EgaColour& pixel : oldest_kept.pixels) pixel = static_cast<EgaColour>((pixel + 120) % 16);
    EXPECT_EQ(undo_all(), history_words / (icon_pixels / 4));
    EXPECT_TRUE(same_image(icon_image, oldest_kept));

    // Those that change the mask too after 1,024.
    clear_history();
    icon_image = patterned_image();
    for (int i = 0; i < 1100; ++i) {
        begin_step();
        for (PixelValue& pixel : icon_image.pixels) pixel = static_cast<PixelValue>((pixel + 17) % 32);
        end_step();
    }
    oldest_kept = patterned_image();
    for (PixelValue& pixel : oldest_kept.pixels) pixel = static_cast<PixelValue>((pixel + 17 * 76) % 32);
    EXPECT_EQ(undo_all(), 1024);
    EXPECT_TRUE(same_image(icon_image, oldest_kept));

    // Single-pixel steps fill the step ring.
    clear_history();
    for (int i = 0; i < history_steps + 5; ++i) paint_step(0, 0, static_cast<EgaColour>(i % 2));
    EXPECT_EQ(undo_all(), history_steps);
}

TEST_F(UndoHistoryTest, ClearingForgetsEverything) {
    paint_step(0, 0, 4);
    ASSERT_TRUE(undo_step());
    paint_step(1, 1, 4);
    begin_step();
    mark_pixel(2, 2, 4);
    clear_history();
    EXPECT_FALSE(undo_step());
    EXPECT_FALSE(redo_step());
    EXPECT_EQ(pixel_at(2, 2), 4) << "the picture stays as it is";
}

} // namespace
