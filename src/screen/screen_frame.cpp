// Each frame row is written as runs of one character, left to right. The vertical
// dividers stand at columns 1, 42, 46, 55 and 79 in rows 1 to 13 and at columns 1,
// 42 and 79 below; row 6 leaves a gap for the mode heading between its tees.
#include "screen/screen_frame.h"

#include <initializer_list>

namespace pixolant {

namespace {

// The frame codes are the box-drawing characters of code page 437, written as escapes so that they
// do not depend on the encoding of the source.
constexpr char blank = ' ';
constexpr char vertical = '\xBA';
constexpr char horizontal = '\xCD';
constexpr char top_left = '\xC9';
constexpr char top_right = '\xBB';
constexpr char bottom_left = '\xC8';
constexpr char bottom_right = '\xBC';
constexpr char tee_down = '\xCB';
constexpr char tee_up = '\xCA';
constexpr char tee_right = '\xCC';
constexpr char tee_left = '\xB9';
constexpr char cross = '\xCE';
constexpr char heading_gap_left = '\xB5';  // single line meets the double divider
constexpr char heading_gap_right = '\xC6'; // double divider meets a single line

struct Run {
    char code;
    int count;
};

// Expands the runs into one row. As the rows below are constexpr, runs that add up to too few
// columns reach the throw during compilation and stop the build. The top row, for example, adds up
// as 1 + 40 + 1 + 3 + 1 + 8 + 1 + 23 + 1 = 79.
constexpr FrameRow frame_row(std::initializer_list<Run> runs) {
    FrameRow row{};
    int column = 0;
    for (const Run& run : runs)
        for (int i = 0; i < run.count; ++i) row[static_cast<std::size_t>(column++)] = run.code;
    if (column != screen_frame_columns) throw "frame row of the wrong width";
    return row;
}

// clang-format off
constexpr FrameRow top = frame_row({{top_left, 1}, {horizontal, 40}, {tee_down, 1}, {horizontal, 3},
    {tee_down, 1}, {horizontal, 8}, {tee_down, 1}, {horizontal, 23}, {top_right, 1}});
// The line crosses only the narrow strip, columns 43 to 45, between the dividers at 42 and 46.
constexpr FrameRow colour_boxes_top = frame_row({{vertical, 1}, {blank, 40}, {tee_right, 1},
    {horizontal, 3}, {tee_left, 1}, {blank, 8}, {vertical, 1}, {blank, 23}, {vertical, 1}});
constexpr FrameRow upper_plain = frame_row({{vertical, 1}, {blank, 40}, {vertical, 1},
    {blank, 3}, {vertical, 1}, {blank, 8}, {vertical, 1}, {blank, 23}, {vertical, 1}});
// Here the line crosses columns 47 to 54 instead, between the dividers at 46 and 55.
constexpr FrameRow colour_boxes_divider = frame_row({{vertical, 1}, {blank, 40}, {vertical, 1},
    {blank, 3}, {tee_right, 1}, {horizontal, 8}, {tee_left, 1}, {blank, 23}, {vertical, 1}});
// The tees of the gap stand at columns 63 and 72 with 8 blanks between them. The mode panel prints
// its 6-character heading from column 65 to 70, which leaves one blank on each side.
constexpr FrameRow mode_heading = frame_row({{vertical, 1}, {blank, 40}, {vertical, 1},
    {blank, 3}, {vertical, 1}, {blank, 8}, {tee_right, 1}, {horizontal, 7},
    {heading_gap_left, 1}, {blank, 8}, {heading_gap_right, 1}, {horizontal, 6}, {tee_left, 1}});
// The dividers at columns 46 and 55 end here in upward tees, so the rows below have one open field
// of 36 columns at the right.
constexpr FrameRow help_list_top = frame_row({{vertical, 1}, {blank, 40}, {tee_right, 1},
    {horizontal, 3}, {tee_up, 1}, {horizontal, 8}, {tee_up, 1}, {horizontal, 23}, {tee_left, 1}});
constexpr FrameRow lower_plain = frame_row({{vertical, 1}, {blank, 40}, {vertical, 1},
    {blank, 36}, {vertical, 1}});
// A cross rather than an upward tee at column 42, because that divider goes on through row 24 and
// ends only in the bottom row.
constexpr FrameRow name_box_top = frame_row({{tee_right, 1}, {horizontal, 40}, {cross, 1},
    {horizontal, 36}, {tee_left, 1}});
constexpr FrameRow bottom = frame_row({{bottom_left, 1}, {horizontal, 40}, {tee_up, 1},
    {horizontal, 36}, {bottom_right, 1}});
// clang-format on

} // namespace

// Entry 0 is text row 1. The order is the position on screen, so a row left out would move all
// those after it up by one and leave the last entry filled with zeros, without a compile error.
const std::array<FrameRow, screen_frame_rows> screen_frame = {
    top,                  // 1
    colour_boxes_top,     // 2
    upper_plain,          // 3
    upper_plain,          // 4
    colour_boxes_divider, // 5
    mode_heading,         // 6
    upper_plain,          // 7
    upper_plain,          // 8
    colour_boxes_divider, // 9
    upper_plain,          // 10
    upper_plain,          // 11
    upper_plain,          // 12
    help_list_top,        // 13
    lower_plain,          // 14
    lower_plain,          // 15
    lower_plain,          // 16
    lower_plain,          // 17
    lower_plain,          // 18
    lower_plain,          // 19
    lower_plain,          // 20
    lower_plain,          // 21
    lower_plain,          // 22
    name_box_top,         // 23
    lower_plain,          // 24
    bottom,               // 25
};

} // namespace pixolant
