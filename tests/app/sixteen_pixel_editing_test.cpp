// A 16 x 16 picture in the edit mode: each pixel a block of 2 x 2 cells (the
// grid line inside it covered), the preview at actual size in the middle of
// its area, the cursor a pixel at a time, and every tool on the 16 x 16
// picture alone, never on the pixels beyond it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/edit_mode.h"
#include "document/icon.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "support/editsave_edit_fixture.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

constexpr int side = 16;

using Pixel = std::pair<int, int>; // column, row
using Pixels = std::map<Pixel, PixelValue>;

// Four marks, no two alike under any flip, turn or roll: top left 4 with 2
// beside it and 1 two rows down, and 14 bottom right. The rest 0.
const Pixels marks = {{{0, 0}, 4}, {{1, 0}, 2}, {{0, 2}, 1}, {{15, 15}, 14}};

IconImage picture_of(const Pixels& pixels) {
    IconImage image(side);
    for (const auto& [at, value] : pixels) image.pixels[pixel_index(at.first, at.second, side)] = value;
    return image;
}

// The pixel's block in the grid: its four cells and the grid lines between
// them, solid or in the ink's pattern; and its preview pixel, 8 in from the
// preview's corner.
bool block_shows(int column, int row, PixelValue value) {
    const int left = cell_left(2 * column);
    const int top = cell_top(2 * row);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x)
            if (display.pixels[top + y][left + x] != pattern_colour(value, x, y, 17, 17)) return false;
    return display.pixels[130 + 8 + row][384 + 8 + column] == shown_over(value, preview_backdrop);
}

KeyCode key(int scan) {
    return function_key(scan);
}

// The arrow keys that take the cursor `right` and `down` pixels on (back for less than 0).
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
    Pixels expected; // every other pixel of the 16 x 16 picture `rest`
    PixelValue rest;
    bool transparency = false;
};

const ToolCase tool_cases[] = {
    {"RollLeft", {key(ctrl_left_scan)}, 12, 9, {{{15, 0}, 4}, {{0, 0}, 2}, {{15, 2}, 1}, {{14, 15}, 14}}, 0},
    {"RollRight", {key(ctrl_right_scan)}, 12, 9, {{{1, 0}, 4}, {{2, 0}, 2}, {{1, 2}, 1}, {{0, 15}, 14}}, 0},
    {"RollUp", {key(ctrl_up_scan)}, 12, 9, {{{0, 15}, 4}, {{1, 15}, 2}, {{0, 1}, 1}, {{15, 14}, 14}}, 0},
    {"RollDown", {key(ctrl_down_scan)}, 12, 9, {{{0, 1}, 4}, {{1, 1}, 2}, {{0, 3}, 1}, {{15, 0}, 14}}, 0},
    {"FlipLeftRight", {key(alt_h_scan)}, 12, 9, {{{15, 0}, 4}, {{14, 0}, 2}, {{15, 2}, 1}, {{0, 15}, 14}}, 0},
    {"FlipTopBottom", {key(alt_v_scan)}, 12, 9, {{{0, 15}, 4}, {{1, 15}, 2}, {{0, 13}, 1}, {{15, 0}, 14}}, 0},
    {"RotateClockwise", {key(alt_r_scan)}, 12, 9, {{{15, 0}, 4}, {{15, 1}, 2}, {{13, 0}, 1}, {{0, 15}, 14}}, 0},
    // The fill, the change of all and the flood stop at the picture's edge, not at the grid's.
    {"Fill", {key(alt_f_scan)}, 12, 9, marks, 12},
    {"ChangeAllF5", {key(f5_scan)}, 0, 9, marks, 9},
    {"ChangeAllF6", {key(f6_scan)}, 9, 0, marks, 9},
    {"FloodF9", {key(f9_scan)}, 12, 9, {}, 12},
    {"PaintSpace", {space_key()}, 12, 9, marks_and({{{5, 6}, 12}}), 0},
    {"PaintDelete", {key(delete_scan)}, 12, 9, marks_and({{{5, 6}, 9}}), 0},
    {"CursorStopsAtTheLastPixel", moves(20, 20) + std::vector<KeyCode>{space_key()}, 12, 9,
     marks_and({{{15, 15}, 12}}), 0},
    {"MirrorLeftRight", {key(alt_m_scan), space_key()}, 12, 9, marks_and({{{5, 6}, 12}, {{10, 6}, 12}}), 0},
    {"MirrorBoth", {key(alt_m_scan), key(alt_m_scan), key(alt_m_scan), space_key()}, 12, 9,
     marks_and({{{5, 6}, 12}, {{10, 6}, 12}, {{5, 9}, 12}, {{10, 9}, 12}}), 0},
    {"PickThenPaint", moves(-4, -6) + std::vector<KeyCode>{key(alt_7_scan)} + moves(0, 1) +
                          std::vector<KeyCode>{space_key()},
     12, 9, marks_and({{{1, 1}, 2}}), 0},
    {"ScreenInk", {key(alt_9_scan), space_key()}, 12, 9, marks_and({{{5, 6}, screen_ink}}), 0, true},
    {"InverseInkFill", {key(alt_9_scan), key(alt_9_scan), key(alt_f_scan)}, 12, 9, marks, inverse_ink, true},
};

class SixteenTools : public EditModeTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(SixteenTools, ChangeTheSixteenPictureAloneAndDrawItInBlocks) {
    const ToolCase& tool = GetParam();
    if (tool.transparency) load_rules.keep_mask = true;
    show_picture(picture_of(marks), tool.color1, tool.color2);
    editor.cursor_column = 5;
    editor.cursor_row = 6;
    input.add_keys(tool.keys);
    input.add({then([&] {
                   for (int row = 0; row < icon_size; ++row)
                       for (int column = 0; column < icon_size; ++column) {
                           SCOPED_TRACE(testing::Message() << "pixel (" << column << ", " << row << ")");
                           if (column >= side || row >= side) {
                               ASSERT_EQ(pixel_at(test_picture(), column, row), 0) << "beyond the picture";
                               ASSERT_EQ(test_picture().side, side) << "beyond the picture";
                               continue;
                           }
                           const auto found = tool.expected.find({column, row});
                           const PixelValue value = found != tool.expected.end() ? found->second : tool.rest;
                           ASSERT_EQ(test_picture().pixels[pixel_index(column, row, side)], value);
                           ASSERT_TRUE(block_shows(column, row, value));
                       }
               }),
               key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

INSTANTIATE_TEST_SUITE_P(EachTool, SixteenTools, ::testing::ValuesIn(tool_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// With a mouse a click anywhere in a block, even on the grid line inside it,
// paints that pixel.
TEST_F(EditModeTest, AClickAnywhereInABlockPaintsItsPixel) {
    with_mouse();
    show_picture(picture_of(marks), 12, 9);
    input.add({press_at(cell_left(7) + 8, cell_top(9) + 2), release(), // lower right cell of (3, 4), its inner line
               press_at(cell_middle_x(30), cell_middle_y(31), 2), release(),
               then([] {
                   EXPECT_EQ(pixel_at(test_picture(), 3, 4), 12);
                   EXPECT_TRUE(block_shows(3, 4, 12));
                   EXPECT_EQ(pixel_at(test_picture(), 15, 15), 9);
                   EXPECT_TRUE(block_shows(15, 15, 9));
                   int painted = 0;
                   for (const PixelValue value : test_picture().pixels) painted += value != 0;
                   EXPECT_EQ(painted, 4 + 1) << "the four marks, (15, 15) among them, and (3, 4)";
               }),
               key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

} // namespace
