// A 48 x 48 picture in the edit mode: each pixel a block of 5 x 5 screen
// pixels on a grid of its own at a pitch of 6, the preview at actual size
// over the icon box's grey, every tool on the 48 x 48 picture, the mouse on
// the pixel under the pointer, and Alt+N to a 32 or 16 picture and back
// giving each its own screen and history.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/edit_mode.h"
#include "app/load_save.h"
#include "app/mode_loop.h"
#include "document/icon.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "support/editsave_edit_fixture.h"
#include "support/multi_icon_bytes.h"
#include "support/scratch_directory.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

constexpr int side = 48;
constexpr int pitch = 6;

using Pixel = std::pair<int, int>; // column, row
using Pixels = std::map<Pixel, PixelValue>;

// Four marks, no two alike under any flip, turn or roll: top left 4 with 2
// beside it and 1 two rows down, and 14 bottom right. The rest 0.
const Pixels marks = {{{0, 0}, 4}, {{1, 0}, 2}, {{0, 2}, 1}, {{47, 47}, 14}};

IconImage picture_of(const Pixels& pixels) {
    IconImage image(side);
    for (const auto& [at, value] : pixels) image.pixels[pixel_index(at.first, at.second, side)] = value;
    return image;
}

// The pixel's 5 x 5 block at (25 + 6 column, 17 + 6 row), solid or in the
// ink's pattern, and its preview pixel, 8 out from the 32 x 32 preview's corner.
bool block_shows(int column, int row, PixelValue value) {
    const int left = cell_left(0) + pitch * column;
    const int top = cell_top(0) + pitch * row;
    for (int y = 0; y < pitch - 1; ++y)
        for (int x = 0; x < pitch - 1; ++x)
            if (display.pixels[top + y][left + x] != pattern_colour(value, x, y, pitch - 1, pitch - 1)) return false;
    return display.pixels[130 - 8 + row][384 - 8 + column] == shown_over(value, preview_backdrop);
}

KeyCode key(int scan) {
    return function_key(scan);
}

std::vector<KeyCode> moves(int right, int down) {
    std::vector<KeyCode> keys;
    for (int i = 0; i < std::abs(right); ++i) keys.push_back(key(right > 0 ? right_scan : left_scan));
    for (int i = 0; i < std::abs(down); ++i) keys.push_back(key(down > 0 ? down_scan : up_scan));
    return keys;
}

std::vector<KeyCode> operator+(std::vector<KeyCode> keys, const std::vector<KeyCode>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

Pixels marks_and(const Pixels& more) {
    Pixels pixels = marks;
    for (const auto& [at, value] : more) pixels[at] = value;
    return pixels;
}

struct ToolCase {
    const char* name;
    std::vector<KeyCode> keys; // from the cursor at (5, 6)
    int color1, color2;
    Pixels expected; // every other pixel `rest`
    PixelValue rest;
    bool transparency = false;
};

const ToolCase tool_cases[] = {
    {"RollLeft", {key(ctrl_left_scan)}, 12, 9, {{{47, 0}, 4}, {{0, 0}, 2}, {{47, 2}, 1}, {{46, 47}, 14}}, 0},
    {"RollRight", {key(ctrl_right_scan)}, 12, 9, {{{1, 0}, 4}, {{2, 0}, 2}, {{1, 2}, 1}, {{0, 47}, 14}}, 0},
    {"RollUp", {key(ctrl_up_scan)}, 12, 9, {{{0, 47}, 4}, {{1, 47}, 2}, {{0, 1}, 1}, {{47, 46}, 14}}, 0},
    {"RollDown", {key(ctrl_down_scan)}, 12, 9, {{{0, 1}, 4}, {{1, 1}, 2}, {{0, 3}, 1}, {{47, 0}, 14}}, 0},
    {"FlipLeftRight", {key(alt_h_scan)}, 12, 9, {{{47, 0}, 4}, {{46, 0}, 2}, {{47, 2}, 1}, {{0, 47}, 14}}, 0},
    {"FlipTopBottom", {key(alt_v_scan)}, 12, 9, {{{0, 47}, 4}, {{1, 47}, 2}, {{0, 45}, 1}, {{47, 0}, 14}}, 0},
    {"RotateClockwise", {key(alt_r_scan)}, 12, 9, {{{47, 0}, 4}, {{47, 1}, 2}, {{45, 0}, 1}, {{0, 47}, 14}}, 0},
    {"Fill", {key(alt_f_scan)}, 12, 9, marks, 12},
    {"ChangeAllF5", {key(f5_scan)}, 0, 9, marks, 9},
    {"ChangeAllF6", {key(f6_scan)}, 9, 0, marks, 9},
    {"FloodF9", {key(f9_scan)}, 12, 9, {}, 12},
    {"PaintSpace", {space_key()}, 12, 9, marks_and({{{5, 6}, 12}}), 0},
    {"PaintDelete", {key(delete_scan)}, 12, 9, marks_and({{{5, 6}, 9}}), 0},
    {"CursorReachesPastTheCellGrid", moves(30, 30) + std::vector<KeyCode>{space_key()}, 12, 9,
     marks_and({{{35, 36}, 12}}), 0},
    {"CursorStopsAtTheLastPixel", moves(60, 60) + std::vector<KeyCode>{space_key()}, 12, 9,
     marks_and({{{47, 47}, 12}}), 0},
    {"MirrorLeftRight", {key(alt_m_scan), space_key()}, 12, 9, marks_and({{{5, 6}, 12}, {{42, 6}, 12}}), 0},
    {"MirrorBoth", {key(alt_m_scan), key(alt_m_scan), key(alt_m_scan), space_key()}, 12, 9,
     marks_and({{{5, 6}, 12}, {{42, 6}, 12}, {{5, 41}, 12}, {{42, 41}, 12}}), 0},
    {"PickThenPaint", moves(-4, -6) + std::vector<KeyCode>{key(alt_7_scan)} + moves(0, 1) +
                          std::vector<KeyCode>{space_key()},
     12, 9, marks_and({{{1, 1}, 2}}), 0},
    {"UndoThenRedo", {space_key(), KeyCode{44, ctrl_z_character}, KeyCode{21, ctrl_y_character}}, 12, 9,
     marks_and({{{5, 6}, 12}}), 0},
    {"ScreenInk", {key(alt_9_scan), space_key()}, 12, 9, marks_and({{{5, 6}, screen_ink}}), 0, true},
    {"InverseInkFill", {key(alt_9_scan), key(alt_9_scan), key(alt_f_scan)}, 12, 9, marks, inverse_ink, true},
};

class FortyEightTools : public EditModeTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(FortyEightTools, ChangeThePictureAndDrawItInBlocksOfFive) {
    const ToolCase& tool = GetParam();
    if (tool.transparency) load_rules.keep_mask = true;
    show_picture(picture_of(marks), tool.color1, tool.color2);
    editor.cursor_column = 5;
    editor.cursor_row = 6;
    input.add_keys(tool.keys);
    input.add({then([&] {
                   ASSERT_EQ(test_picture().side, side);
                   for (int row = 0; row < side; ++row)
                       for (int column = 0; column < side; ++column) {
                           SCOPED_TRACE(testing::Message() << "pixel (" << column << ", " << row << ")");
                           const auto found = tool.expected.find({column, row});
                           const PixelValue value = found != tool.expected.end() ? found->second : tool.rest;
                           ASSERT_EQ(test_picture().pixels[pixel_index(column, row, side)], value);
                           ASSERT_TRUE(block_shows(column, row, value));
                       }
               }),
               key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

INSTANTIATE_TEST_SUITE_P(EachTool, FortyEightTools, ::testing::ValuesIn(tool_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// The first and last screen pixel of a block, and the line after it, are
// that block's pixel; the pointer's range reaches the last row and column.
TEST_F(EditModeTest, TheMousePaintsThePixelUnderThePointerAtTheEdgesOfItsBlock) {
    with_mouse();
    show_picture(picture_of({}), 12, 9);
    const int left = cell_left(0), top = cell_top(0);
    const Pixels expected = {{{10, 3}, 12}, {{11, 3}, 9}, {{20, 40}, 12}, {{47, 47}, 12}, {{0, 0}, 9}, {{5, 4}, 12}};
    input.add({press_at(left + pitch * 10, top + pitch * 3), release(),          // the block's first pixel
               press_at(left + pitch * 11 + 4, top + pitch * 3 + 4, 2), release(), // its last
               press_at(left + pitch * 20 + 5, top + pitch * 40 + 5), release(),   // the lines after it
               press_at(left + pitch * 47 + 4, cell_middle_y(31)), release(),      // as far as the pointer goes
               press_at(0, 0, 2), release(),
               // On the cells' line before cell 4, the line after pixel 5's block.
               press_at(grid_line_x(4), grid_line_y(3)), release(), then([&] {
                   for (int row = 0; row < side; ++row)
                       for (int column = 0; column < side; ++column) {
                           SCOPED_TRACE(testing::Message() << "pixel (" << column << ", " << row << ")");
                           const auto found = expected.find({column, row});
                           const PixelValue value = found != expected.end() ? found->second : 0;
                           ASSERT_EQ(pixel_at(test_picture(), column, row), value);
                           ASSERT_TRUE(block_shows(column, row, value));
                       }
               }),
               key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

// Beside the grid the cursor stands past the picture's 48 columns: a key
// there paints no pixel, though the strip's cells count fewer than 48.
TEST_F(EditModeTest, AKeyOverTheStripPaintsNoPixel) {
    with_mouse();
    show_picture(picture_of({}), 12, 9);
    input.add({move(cell_middle_x(35), cell_middle_y(5)), space_key(), key(alt_f_scan), then([] {
                   EXPECT_EQ(test_picture(), picture_of({}));
                   EXPECT_GE(editor.cursor_column, side);
               }),
               key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

// What the grid, its margins and the icon box show.
std::vector<EgaColour> grid_and_preview() {
    std::vector<EgaColour> shown;
    for (int y = 0; y < 314; ++y)
        for (int x = 0; x < 334; ++x) shown.push_back(display.pixels[y][x]);
    for (int y = 118; y < 175; ++y)
        for (int x = 364; x < 436; ++x) shown.push_back(display.pixels[y][x]);
    return shown;
}

// The 48 x 48 picture's lines at x 24 + 6k and y 16 + 6k, each full length
// (but where the cursor's lines cross them), and no line of the cell grid
// beyond the grid between them.
bool forty_eight_lines_shown() {
    const auto on_cursor = [](int at, int cursor) { return at == cursor || at == cursor + pitch; };
    const int cursor_x = 24 + pitch * editor.cursor_column, cursor_y = 16 + pitch * editor.cursor_row;
    for (int k = 0; k <= side; ++k) {
        const int x = 24 + pitch * k, y = 16 + pitch * k;
        for (int along = 8; along <= 312 && !on_cursor(x, cursor_x); ++along)
            if (!on_cursor(along, cursor_y) && display.pixels[along][x] != grid_line_colour) return false;
        for (int along = 7; along <= 329 && !on_cursor(y, cursor_y); ++along)
            if (!on_cursor(along, cursor_x) && display.pixels[y][along] != grid_line_colour) return false;
        if (!on_cursor(x, cursor_x) && display.pixels[8][x] != grid_line_colour) return false;
    }
    for (int k = 0; k <= icon_size; ++k) {
        const int x = grid_line_x(k);
        if ((x - 24) % pitch != 0 && (display.pixels[8][x] != 0 || display.pixels[312][x] != 0)) return false;
    }
    return true;
}

class FortyEightImages : public EditModeTest {
  protected:
    ScratchDirectory scratch{ScratchUse::AsCurrentDirectory};
};

// Undo belongs to each image; each image shows on the screen exactly as when
// first shown, whatever was shown between.
TEST_F(FortyEightImages, AltNStepsBetweenSidesWithEachScreenAndHistory) {
    load_rules = lenient_rules;
    const icon_test::Bytes file = icon_test::multi_icon_file(
        {icon_test::bitmap_image(32, 4, 1), icon_test::bitmap_image(16, 4, 2), icon_test::bitmap_image(48, 4, 3)});
    scratch.write("M.ICO", std::string(file.begin(), file.end()));
    std::strcpy(editor.FileName, "M.ICO");
    ASSERT_EQ(load_icon(test_document()), 1);
    ASSERT_EQ(test_picture().side, 32) << "a file opens on its 32 x 32 image";
    show_icon(test_picture());
    main_flow.mode = 'E';
    editor.color1 = 12;
    const KeyCode alt_n = key(alt_n_scan), ctrl_z{44, ctrl_z_character};
    std::vector<EgaColour> thirty_two, sixteen;
    IconImage forty_eight;
    input.add({then([&] { thirty_two = grid_and_preview(); }), alt_n, then([&] {
                   ASSERT_EQ(test_picture().side, 16);
                   sixteen = grid_and_preview();
               }),
               alt_n, then([&] {
                   ASSERT_EQ(test_picture().side, side);
                   forty_eight = test_picture();
                   EXPECT_TRUE(forty_eight_lines_shown());
                   for (int row = 0; row < side; ++row)
                       for (int column = 0; column < side; ++column)
                           ASSERT_TRUE(block_shows(column, row, pixel_at(forty_eight, column, row)));
               }),
               key(right_scan), space_key(), then([] { EXPECT_TRUE(block_shows(1, 0, 12)); }), alt_n,
               then([&] { EXPECT_TRUE(grid_and_preview() == thirty_two) << "the 32 x 32 screen again"; }),
               space_key(), ctrl_z, then([&] { EXPECT_TRUE(grid_and_preview() == thirty_two); }), ctrl_z,
               then([] { EXPECT_EQ(display.beeps, 1u) << "the 48 x 48 image's step is its own"; }), alt_n,
               then([&] { EXPECT_TRUE(grid_and_preview() == sixteen) << "the 16 x 16 screen again"; }), alt_n,
               then([&] {
                   EXPECT_EQ(pixel_at(test_picture(), 1, 0), 12) << "the change kept";
                   EXPECT_TRUE(forty_eight_lines_shown());
               }),
               ctrl_z, then([&] {
                   EXPECT_EQ(test_picture(), forty_eight);
                   EXPECT_TRUE(block_shows(1, 0, pixel_at(forty_eight, 1, 0)));
               }),
               key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

} // namespace
