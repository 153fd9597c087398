/*
 * Draws cells, cursor lines, colour indicators, floods and colour changes into the in-memory
 * framebuffer and checks the result pixel by pixel. Display, mouse, editor and test picture are
 * global, so the fixture resets them before a test sets up its own state. Checks either count the
 * pixels in a rectangle that differ from a colour, or count the differences from an earlier or
 * computed copy of the screen. Counting over the whole screen is what shows that nothing outside
 * the intended area was drawn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "document/icon.h"
#include "platform/devices/display.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "support/screen_pixels.h"
#include "support/test_document.h"

using namespace pixolant;

using screen_test::pixels_changed_since;
using screen_test::pixels_not;
using screen_test::screen_copy;

namespace {

class GridTest : public ::testing::Test {
  protected:
    // These tests draw without set_up_screen(), so the graphics mode has to be set here, after the
    // display reset.
    void SetUp() override {
        reset_display();
        set_video_mode(graphics_mode);
        reset_mouse();
        reset_test_document();
    }

    // Detection leaves the pointer hidden with visibility -1, and showing it raises that to 0.
    // Call it after reset_mouse(), or the counter starts from the wrong value.
    static void use_mouse(bool pointer_hidden) {
        editor.mouse_present = detect_mouse();
        if (!pointer_hidden) show_pointer();
    }

    // A cell block is 8 by 8 pixels and both corners are included, hence + 7. A result of 0 means
    // the block is solid.
    static int cell_pixels_not(int column, int row, EgaColour colour) {
        return pixels_not(cell_left(column), cell_top(row), cell_left(column) + 7,
                          cell_top(row) + 7, colour);
    }

    // Fills every cell block and preview pixel straight into the framebuffer.
    static void fill_cells_on_screen(EgaColour colour) {
        // Writes past paint_cell(), so that the screen can be made to disagree with the image on
        // purpose.
        for (int row = 0; row < 32; ++row)
            for (int column = 0; column < 32; ++column) {
                for (int y = 0; y < 8; ++y)
                    std::memset(&display.pixels[cell_top(row) + y][cell_left(column)], colour, 8);
                // The preview holds one pixel per cell, with its top left corner at (384, 130).
                display.pixels[130 + row][384 + column] = colour;
            }
    }
};

// ---- Cells and lines ----

TEST_F(GridTest, PaintCellDrawsItsBlockAndPreviewPixelOnly) {
    // The four corner cells catch errors at the edges of the grid, and (6, 17) catches a swap of
    // column and row.
    const struct { int column, row; } cells[] = {{0, 0}, {31, 0}, {0, 31}, {31, 31}, {6, 17}};
    for (const auto& cell : cells) {
        SCOPED_TRACE(testing::Message() << cell.column << "," << cell.row);
        clear_screen();
        paint_cell(icon_size, cell.column, cell.row, 0, 12);
        EXPECT_EQ(cell_pixels_not(cell.column, cell.row, 12), 0);
        EXPECT_EQ(display.pixels[130 + cell.row][384 + cell.column], 12);
        // The screen was black, so the painted pixels are the 64 of the block and the one in the
        // preview.
        EXPECT_EQ(pixels_not(0, 0, screen_width - 1, screen_height - 1, 0), 64 + 1);
    }
    EXPECT_EQ(pixels_not(0, 0, 0, 0, 0), 0);
    for (EgaColour pixel : test_picture().pixels) ASSERT_EQ(pixel, 0) << "the image is not touched";
}

TEST_F(GridTest, PaintCellLeavesThePointerAsItFoundIt) {
    for (bool hidden : {false, true}) {
        // Whatever the flag, hiding and showing must balance. A single unmatched call would leave
        // the counter off by one, which the visibility check reveals even where the pointer looks
        // right.
        for (std::int16_t flag : {std::int16_t{-1}, std::int16_t{0}, std::int16_t{1},
                                  std::int16_t{255}, std::int16_t{-2}}) {
            SCOPED_TRACE(testing::Message() << "flag " << flag << (hidden ? " hidden" : ""));
            reset_mouse();
            use_mouse(hidden);
            paint_cell(icon_size, 3, 3, flag, 5);
            EXPECT_EQ(pointer_visible(), !hidden);
            EXPECT_EQ(mouse.visibility, hidden ? -1 : 0);
        }
    }
}

TEST_F(GridTest, CursorLinesAtTheLastCellIncludeTheOutermostLines) {
    draw_cursor_lines(31, 31, 7);
    EXPECT_EQ(pixels_not(303, 8, 303, 312, 7), 0);
    EXPECT_EQ(pixels_not(312, 8, 312, 312, 7), 0);
    EXPECT_EQ(pixels_not(7, 295, 329, 295, 7), 0);
    EXPECT_EQ(pixels_not(7, 304, 329, 304, 7), 0);
    // Two vertical lines of 305 pixels and two horizontal ones of 323 share 4 crossings, which
    // would be counted twice: 610 + 646 - 4 = 1252.
    EXPECT_EQ(pixels_not(0, 0, screen_width - 1, screen_height - 1, 0), 2 * 305 + 2 * 323 - 4);
}

// ---- Colour indicators ----

TEST_F(GridTest, ColourIndicatorOneIsTheColor1BoxAnyOtherTheColor2Box) {
    for (int which : {1, 2, 0, 3, -1}) {
        SCOPED_TRACE(which);
        clear_screen();
        // Whatever the box showed before, here stripes of two other colours.
        for (int y = 30; y < 120; ++y) std::memset(&display.pixels[y][380], y % 2 ? 3 : 4, 40);
        const auto before = screen_copy();
        draw_colour_indicator(13, which);
        // The color1 box starts at row 38 and the color2 box at row 94. Values other than 1, even
        // 0 and -1, select the second.
        const int top = which == 1 ? 38 : 94;
        EXPECT_EQ(pixels_not(384, top, 415, top + 15, 13), 0);
        // Neither stripe colour is 13, so all 512 pixels of the box must change, and a larger
        // count means something was drawn beside it.
        EXPECT_EQ(pixels_changed_since(before), 32 * 16) << "nothing outside the box";
    }
}

// ---- Flood ----

struct FloodCase {
    bool mouse;
    bool pointer_hidden;
    // Handed to flood_icon() as it is. In the cases below the cursor lines come back without a
    // mouse in modes E and C, but not in B.
    char mode;
    EgaColour colour;
    // Whether the grid shows the cursor lines of cell (0, 0) after the flood.
    bool cursor_shown_after;
};

class FloodTest : public GridTest, public ::testing::WithParamInterface<FloodCase> {};

// Colour of grid line pixel (x, y) when the cursor lines of cell (0, 0) are shown.
EgaColour expected_line_colour(int x, int y, bool cursor_shown) {
    // Cell (0, 0) lies between x = 24 and 33 and y = 16 and 25, and its cursor lines run across
    // the whole grid. So (24, 100) is 7 with the cursor shown, while (42, 100) stays 8.
    const bool on_cursor_line = x == 24 || x == 33 || y == 16 || y == 25;
    return cursor_shown && on_cursor_line ? 7 : 8;
}

// Starts from a many-coloured picture, a cursor away from the corner and another color1, so that
// each thing the flood has to reset really differs beforehand.
TEST_P(FloodTest, FillsImageAndScreenAndRestoresTheGrid) {
    const FloodCase& flood = GetParam();
    if (flood.mouse) use_mouse(flood.pointer_hidden);
    draw_grid_lines();
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 32; ++column) {
            // Uses all 16 colours and gives neighbouring cells different ones: cell (2, 3) gets 17
            // % 16 = 1.
            const auto colour = static_cast<EgaColour>((column * 7 + row) % 16);
            // paint_cell() changes the screen and not the image, so the picture needs mark_pixel()
            // as well for the two to agree.
            paint_cell(icon_size, column, row, 0, colour);
            mark_pixel(test_picture(), column, row, colour);
        }
    editor.cursor_column = 5;
    editor.cursor_row = 7;
    draw_cursor_lines(5, 7, 7);
    // No case floods with colour 2, so color1 must change in all of them.
    editor.color1 = 2;

    flood_icon(test_picture(), flood.colour, flood.mode);

    for (EgaColour pixel : test_picture().pixels) ASSERT_EQ(pixel, flood.colour);
    EXPECT_EQ(editor.color1, flood.colour);
    EXPECT_EQ(editor.cursor_column, 0);
    EXPECT_EQ(editor.cursor_row, 0);
    EXPECT_EQ(pixels_not(384, 38, 415, 53, flood.colour), 0) << "color1 indicator";
    EXPECT_EQ(pixels_not(384, 130, 415, 161, flood.colour), 0) << "preview";
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 32; ++column)
            ASSERT_EQ(cell_pixels_not(column, row, flood.colour), 0) << column << "," << row;
    // 32 cells have 33 lines in each direction, so k runs to 32 inclusive.
    for (int k = 0; k <= 32; ++k) {
        const int x = grid_line_x(k);
        for (int y = 8; y <= 312; ++y)
            ASSERT_EQ(display.pixels[y][x], expected_line_colour(x, y, flood.cursor_shown_after))
                << x << "," << y;
        const int y = grid_line_y(k);
        for (int line_x = 7; line_x <= 329; ++line_x)
            ASSERT_EQ(display.pixels[y][line_x],
                      expected_line_colour(line_x, y, flood.cursor_shown_after))
                << line_x << "," << y;
    }
    if (flood.mouse) {
        EXPECT_EQ(pointer_visible(), !flood.pointer_hidden);
        EXPECT_EQ(mouse.visibility, flood.pointer_hidden ? -1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(MouseAndModes, FloodTest,
                         ::testing::Values(FloodCase{false, false, 'E', 0, true},
                                           FloodCase{false, false, 'C', 9, true},
                                           FloodCase{false, false, 'B', 8, false},
                                           FloodCase{true, false, 'E', 14, false},
                                           FloodCase{true, true, 'E', 0, false},
                                           FloodCase{true, true, 'B', 8, false}),
                         [](const auto& test) {
                             // Test names may hold only letters, digits and underscores. The first
                             // case becomes keys_mode_E_colour_0.
                             const FloodCase& c = test.param;
                             return std::string(c.mouse ? "mouse" : "keys") +
                                    (c.pointer_hidden ? "_pointer_hidden" : "") + "_mode_" +
                                    c.mode + "_colour_" + std::to_string(c.colour);
                         });

// ---- Change all ----

struct ChangeCase {
    EgaColour from, to;
    bool mouse;
};

class ChangeAllTest : public GridTest, public ::testing::WithParamInterface<ChangeCase> {};

// It must differ from the image colours 1 to 3 and from the colours in the cases. A cell redrawn
// without need would then show its image colour instead of 13.
constexpr EgaColour screen_only = 13; // on screen in every cell, in the image nowhere

// Builds the expected image and screen by hand from a copy of the picture, then compares both in
// full. Screen and image disagree beforehand, so a cell that was drawn can be told from one left
// alone.
TEST_P(ChangeAllTest, DrawsAndStoresOnlyTheCellsOfTheFromColour) {
    const ChangeCase& change = GetParam();
    if (change.mouse) use_mouse(true);
    // Colours 1, 2 and 3 run in diagonals, so 9 occurs nowhere and the case that starts from it
    // must draw nothing.
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 32; ++column)
            mark_pixel(test_picture(), column, row, static_cast<EgaColour>((column + row) % 3 + 1));
    IconImage before_image = test_picture();
    fill_cells_on_screen(screen_only);
    auto expected_screen = screen_copy();
    IconImage expected_image = before_image;
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 32; ++column) {
            // The choice follows the copy taken before the change. When 1 turns into 3, cells that
            // were 3 already must keep 13 on the screen.
            if (before_image.pixels[pixel_index(column, row)] != change.from) continue;
            expected_image.pixels[pixel_index(column, row)] = change.to;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    expected_screen[static_cast<std::size_t>((cell_top(row) + y) * screen_width +
                                                             cell_left(column) + x)] = change.to;
            expected_screen[static_cast<std::size_t>((130 + row) * screen_width + 384 + column)] =
                change.to;
        }

    change_all(test_picture(), change.from, change.to);

    EXPECT_EQ(test_picture(), expected_image);
    // Covers the whole screen, so the grid lines, the indicators and the untouched cells are
    // checked too.
    EXPECT_EQ(pixels_changed_since(expected_screen), 0);
    if (change.mouse) {
        EXPECT_FALSE(pointer_visible()) << "a hidden pointer stays hidden";
    }
}

INSTANTIATE_TEST_SUITE_P(FromAndTo, ChangeAllTest,
                         ::testing::Values(ChangeCase{2, 5, false},
                                           ChangeCase{1, 3, false}, // into a colour already there
                                           ChangeCase{2, 2, false}, // redraws, changes nothing
                                           ChangeCase{9, 4, false}, // absent: draws nothing
                                           ChangeCase{3, 0, true}),
                         [](const auto& test) {
                             const ChangeCase& c = test.param;
                             return "from_" + std::to_string(c.from) + "_to_" +
                                    std::to_string(c.to) + (c.mouse ? "_mouse" : "");
                         });

} // namespace
