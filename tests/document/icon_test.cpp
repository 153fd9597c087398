/*
 * Checks the cell and colour operations of a 32 x 32 icon: which stored element a cell maps to,
 * what marking and reading do inside and outside the grid, and how the sixteen colours cycle. The
 * cases built on the fixture share the global editor and test image, so both are reset before each
 * case and no case depends on another. The corner cases need no reset, as they only compare
 * computed indices.
 */
#include "document/icon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "document/icon_format.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

class IconTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_test_document(); }
};

TEST_F(IconTest, ResetRestoresEveryStartValue) {
    // Values other than the start values go in first, so a field the reset missed would show.
    mark_pixel(test_picture(), 5, 7, 9);
    editor = {3, 4, 10, 11, 0xFF, "FOO.ICO"};
    test_image().palette = {&variant_b, {}};

    reset_test_document();

    for (EgaColour pixel : test_picture().pixels) ASSERT_EQ(pixel, 0);
    EXPECT_EQ(editor.color1, 0);
    EXPECT_EQ(editor.color2, 0);
    EXPECT_EQ(editor.cursor_column, 0);
    EXPECT_EQ(editor.cursor_row, 0);
    EXPECT_EQ(editor.mouse_present, 0);
    EXPECT_EQ(test_image().palette.variant, &variant_a);
    for (char c : editor.FileName) ASSERT_EQ(c, '\0');
}

struct Corner {
    int x, y, index;
};

class PixelIndexCorners : public ::testing::TestWithParam<Corner> {};

TEST_P(PixelIndexCorners, StoresBottomRowFirst) {
    EXPECT_EQ(pixel_index(GetParam().x, GetParam().y), GetParam().index);
}

// The index is (31 - y) * 32 + x: cell (0, 30) gives 1 * 32 + 0 = 32.
INSTANTIATE_TEST_SUITE_P(Icon, PixelIndexCorners,
                         ::testing::Values(Corner{0, 0, 992}, Corner{31, 0, 1023}, Corner{0, 31, 0},
                                           Corner{31, 31, 31}, Corner{1, 31, 1},
                                           Corner{0, 30, 32}),
                         [](const auto& test) {
                             // GoogleTest accepts only letters, digits and underscores here, so a
                             // negative coordinate would need another spelling.
                             return "x" + std::to_string(test.param.x) + "_y" +
                                    std::to_string(test.param.y);
                         });

TEST_F(IconTest, EveryCellHasItsOwnElement) {
    // The set drops duplicates, so a full count of in-range indices proves that no two cells share
    // an element.
    std::set<int> seen;
    for (int y = 0; y < icon_size; ++y) {
        for (int x = 0; x < icon_size; ++x) {
            const int index = pixel_index(x, y);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, icon_pixels);
            seen.insert(index);
        }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(icon_pixels));
}

TEST_F(IconTest, MarkPixelStoresOnlyItsOwnCell) {
    mark_pixel(test_picture(), 3, 0, 12);
    EXPECT_EQ(test_picture().pixels[992 + 3], 12);
    EXPECT_EQ(pixel_at(test_picture(), 3, 0), 12);
    int marked = 0;
    for (EgaColour pixel : test_picture().pixels) marked += pixel != 0;
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(editor.color1, 0);
}

TEST_F(IconTest, CellsOutsideTheGridAreNeitherStoredNorRead) {
    const IconImage before = test_picture();
    // By the index formula (-1, 0) would give 991, the element of cell (31, 1), so a range check
    // on the index alone would miss it.
    for (auto [x, y] : {std::pair{-1, 0}, {32, 0}, {0, -1}, {0, 32}, {1000, -1000}}) {
        mark_pixel(test_picture(), x, y, 15);
        EXPECT_EQ(pixel_at(test_picture(), x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(before, test_picture());
}

TEST_F(IconTest, AdvanceColourWrapsAfterWhite) {
    EXPECT_EQ(advance_colour(0), 1);
    EXPECT_EQ(advance_colour(7), 8);
    EXPECT_EQ(advance_colour(14), 15);
    EXPECT_EQ(advance_colour(15), 0);
}

TEST_F(IconTest, SixteenAdvancesComeBackToEveryStart) {
    for (EgaColour start = 0; start < 16; ++start) {
        EgaColour colour = start;
        std::set<EgaColour> visited;
        for (int press = 0; press < 16; ++press) {
            colour = advance_colour(colour);
            visited.insert(colour);
        }
        EXPECT_EQ(colour, start);
        // A shorter cycle, of four colours say, would also be back at its start after sixteen
        // steps; the count rules that out.
        EXPECT_EQ(visited.size(), 16u);
    }
}

} // namespace
