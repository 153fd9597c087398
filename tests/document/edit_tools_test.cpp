// The editing tools on pictures whose every move can be told apart.
#include "document/edit_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "document/undo_history.h"
#include "support/editsave_icons.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

struct Marker {
    int column, row;
    EgaColour colour;
};

// Four colours in the corners, two of them beside another: no move, flip or
// turn gives the same picture as another.
const Marker corner_markers[] = {{0, 0, 4}, {1, 0, 2}, {0, 2, 1}, {31, 31, 14}};

// Pixels without a marker stay 0, and if two markers name the same cell the later one wins.
IconImage with_markers(const std::vector<Marker>& markers) {
    IconImage image{};
    for (const Marker& m : markers) image.pixels[pixel_index(m.column, m.row)] = m.colour;
    return image;
}

// The test expects 4 after every tool, one for each marker, so a pixel doubled or lost in a move
// changes the count.
int pixels_not_black(const IconImage& image) {
    return static_cast<int>(std::count_if(std::begin(image.pixels), std::end(image.pixels),
                                          [](EgaColour c) { return c != 0; }));
}

// The case table takes functions of one picture, so these wrappers fix the two offsets of
// roll_picture. What leaves at one border comes in at the opposite one: a roll by -1 column takes
// column 0 to column 31.
void roll_left(IconImage& i) {
    roll_picture(i, -1, 0);
}
void roll_right(IconImage& i) {
    roll_picture(i, 1, 0);
}
void roll_up(IconImage& i) {
    roll_picture(i, 0, -1);
}
void roll_down(IconImage& i) {
    roll_picture(i, 0, 1);
}

struct ToolCase {
    const char* name;
    void (*tool)(IconImage&);
    std::vector<Marker> result; // of the corner markers, in their order
};

// The expected cells follow from a side of 32. A flip turns column c into 31 - c or row r into 31
// - r, and a clockwise turn takes (c, r) to (31 - r, c). The marker at (0, 2) therefore turns to
// (29, 0), and the one at (1, 0) to (31, 1).
const ToolCase tool_cases[] = {
    {"roll_left", roll_left, {{31, 0, 4}, {0, 0, 2}, {31, 2, 1}, {30, 31, 14}}},
    {"roll_right", roll_right, {{1, 0, 4}, {2, 0, 2}, {1, 2, 1}, {0, 31, 14}}},
    {"roll_up", roll_up, {{0, 31, 4}, {1, 31, 2}, {0, 1, 1}, {31, 30, 14}}},
    {"roll_down", roll_down, {{0, 1, 4}, {1, 1, 2}, {0, 3, 1}, {31, 0, 14}}},
    {"flip_left_right", flip_left_right, {{31, 0, 4}, {30, 0, 2}, {31, 2, 1}, {0, 31, 14}}},
    {"flip_top_bottom", flip_top_bottom, {{0, 31, 4}, {1, 31, 2}, {0, 29, 1}, {31, 0, 14}}},
    {"rotate_clockwise", rotate_clockwise, {{31, 0, 4}, {31, 1, 2}, {29, 0, 1}, {0, 31, 14}}},
};

class Tools : public ::testing::TestWithParam<ToolCase> {
  protected:
    // The tests work on one document and its history, so steps left by an earlier case must be
    // gone before the next one undoes anything.
    void SetUp() override { reset_test_document(); }
};

TEST_P(Tools, MoveEveryMarkerWhereItBelongsAndUndoGivesTheBytesBack) {
    const IconImage start = with_markers({std::begin(corner_markers), std::end(corner_markers)});
    test_picture() = start;
    // The tool has to run between begin_step and end_step, which are handed the picture before and
    // after the change; undo_step and redo_step below work from what they recorded.
    begin_step(test_image().history, test_picture());
    GetParam().tool(test_picture());
    end_step(test_image().history, test_picture());
    EXPECT_TRUE(same_image(test_picture(), with_markers(GetParam().result)));
    EXPECT_EQ(pixels_not_black(test_picture()), 4);
    // Undo and redo write into the same picture, so the result is copied first to have something
    // to compare the redo with.
    const IconImage done = test_picture();
    ASSERT_TRUE(undo_step(test_image().history, test_picture()));
    EXPECT_TRUE(same_image(test_picture(), start));
    ASSERT_TRUE(redo_step(test_image().history, test_picture()));
    EXPECT_TRUE(same_image(test_picture(), done));
}

INSTANTIATE_TEST_SUITE_P(EachTool, Tools, ::testing::ValuesIn(tool_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ToolTest, FourTurnsAndTwoFlipsGiveThePictureBack) {
    const IconImage start = patterned_image();
    IconImage image = start;
    for (int turn = 1; turn <= 4; ++turn) {
        rotate_clockwise(image);
        // The comparison must fail after turns 1 to 3 and hold after turn 4, so a turn that does
        // nothing fails as well.
        EXPECT_EQ(same_image(image, start), turn == 4) << turn << " turns";
    }
    // The four turns have brought the image back to start, which the flips build on. Checking that
    // one flip changes the picture keeps an empty flip from passing as its own inverse.
    for (void (*flip)(IconImage&) : {flip_left_right, flip_top_bottom}) {
        flip(image);
        EXPECT_FALSE(same_image(image, start));
        flip(image);
        EXPECT_TRUE(same_image(image, start));
    }
    // 32 columns are one whole width and -64 rows are two whole heights backwards, so offsets of a
    // full side or more, of either sign, must wrap to no move at all.
    roll_picture(image, 32, -64);
    EXPECT_TRUE(same_image(image, start)) << "a roll by whole turns";
}

// A 9 x 9 outline of colour 4 at columns and rows 2..10, with an island of 4
// inside it and a pixel of 4 that touches the outline only at a corner.
IconImage walled_picture() {
    IconImage image{};
    // The four sides share their corner cells, which are simply set twice: 4 x 9 - 4 gives 32
    // outline pixels. With the island and the corner pixel, 34 pixels have colour 4.
    for (int i = 2; i <= 10; ++i) {
        for (int cell :
             {pixel_index(i, 2), pixel_index(i, 10), pixel_index(2, i), pixel_index(10, i)})
            image.pixels[cell] = 4;
    }
    image.pixels[pixel_index(6, 6)] = 4;
    image.pixels[pixel_index(11, 11)] = 4;
    return image;
}

int count_colour(const IconImage& image, EgaColour colour) {
    return static_cast<int>(std::count(std::begin(image.pixels), std::end(image.pixels), colour));
}

struct FillCase {
    const char* what;
    int column, row;
    EgaColour colour;
    // Counted over the whole picture, so pixels that had the colour before the fill are included.
    int filled;       // pixels of the colour afterwards
    EgaColour at_6_6; // the island
    EgaColour at_11_11;
    EgaColour at_0_0;
};

TEST(ToolTest, FillTakesTheFourConnectedAreaOnly) {
    // The inside is 7 x 7 less the island, 48 pixels. The outside is 1024 less the 9 x 9 square
    // and the pixel at (11, 11), 942. Filling black with black leaves the 1024 - 34 black pixels
    // as they were, and a start outside the picture changes nothing, so no pixel of colour 9
    // appears.
    const FillCase cases[] = {
        {"inside, round the island", 4, 4, 9, 48, 4, 4, 0},
        {"outside, from the corner", 0, 0, 9, 1024 - 81 - 1, 4, 4, 9},
        {"outside, from the far border", 31, 17, 9, 1024 - 81 - 1, 4, 4, 9},
        {"the outline, not the corner pixel", 2, 2, 12, 32, 4, 4, 0},
        {"the island alone", 6, 6, 12, 1, 12, 4, 0},
        {"the colour it has", 4, 4, 0, 1024 - 34, 4, 4, 0},
        {"outside the picture", -1, 0, 9, 0, 4, 4, 0},
        {"below the picture", 0, 32, 9, 0, 4, 4, 0},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        IconImage image = walled_picture();
        fill_area(image, c.column, c.row, c.colour);
        EXPECT_EQ(count_colour(image, c.colour), c.filled);
        EXPECT_EQ(image.pixels[pixel_index(6, 6)], c.at_6_6);
        EXPECT_EQ(image.pixels[pixel_index(11, 11)], c.at_11_11);
        EXPECT_EQ(image.pixels[pixel_index(0, 0)], c.at_0_0);
    }
    IconImage plain{};
    fill_area(plain, 17, 23, 5);
    EXPECT_EQ(count_colour(plain, 5), icon_pixels) << "one colour: the whole icon";
}

TEST(ToolTest, MirrorCellsAndTheToggleOrder) {
    struct Case {
        MirrorMode mode;
        std::vector<std::pair<int, int>> cells;
    };
    // On a side of 32, column 3 mirrors to 31 - 3 = 28 and row 4 to 31 - 4 = 27. The order is
    // checked too: the given cell, its left-right mirror, its top-bottom mirror, then the one
    // across both.
    const Case cases[] = {
        {MirrorOff, {{3, 4}}},
        {MirrorLeftRight, {{3, 4}, {28, 4}}},
        {MirrorTopBottom, {{3, 4}, {3, 27}}},
        {MirrorBoth, {{3, 4}, {28, 4}, {3, 27}, {28, 27}}},
    };
    for (const Case& c : cases) {
        IconCell cells[max_mirrored_cells];
        const int count = mirrored_cells(icon_size, 3, 4, c.mode, cells);
        // The loop uses count to index the expected cells, so a wrong count has to stop the test
        // here.
        ASSERT_EQ(count, static_cast<int>(c.cells.size())) << int(c.mode);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(cells[i].column, c.cells[std::size_t(i)].first) << int(c.mode);
            EXPECT_EQ(cells[i].row, c.cells[std::size_t(i)].second) << int(c.mode);
        }
    }
    IconCell cells[max_mirrored_cells];
    // With an even side no column or row is its own mirror. Even next to the centre the four cells
    // stay distinct: 16 becomes 15 and 15 becomes 16, which makes the last cell (15, 16).
    ASSERT_EQ(mirrored_cells(icon_size, 16, 15, MirrorBoth, cells), 4) << "beside the centre lines";
    EXPECT_EQ(cells[3].column, 15);
    EXPECT_EQ(cells[3].row, 16);
    EXPECT_EQ(next_mirror_mode(MirrorOff), MirrorLeftRight);
    EXPECT_EQ(next_mirror_mode(MirrorLeftRight), MirrorTopBottom);
    EXPECT_EQ(next_mirror_mode(MirrorTopBottom), MirrorBoth);
    EXPECT_EQ(next_mirror_mode(MirrorBoth), MirrorOff);
}

} // namespace
