// Every tool works through a copy of the picture taken before it, so that only
// the cells that changed are painted again. The edit mode wraps each pass in a
// step of the undo history; the tools here only change the picture.
#include "app/tool_keys.h"

#include "document/edit_tools.h"
#include "document/undo_history.h"
#include "platform/devices/display.h"
#include "screen/grid.h"
#include "screen/grid_changes.h"

namespace {

// Blank-filled to the longest, so each covers the one before; in the light
// cyan of the mirror lines.
constexpr int mirror_message_colour = 11;
const char* const mirror_messages[] = {" mirror: off       ", " mirror: left-right",
                                       " mirror: top-bottom", " mirror: both      "};

constexpr KeyEffect no_change{false, {}};
constexpr KeyEffect picture_changed{true, {}};

template <typename Tool> KeyEffect change_picture(Tool tool) {
    const IconImage before = icon_image;
    tool(icon_image);
    paint_changed_cells(before);
    return picture_changed;
}

KeyEffect history_move(bool (*move)()) {
    const IconImage before = icon_image;
    if (!move()) {
        beep();
        return no_change;
    }
    paint_changed_cells(before);
    return picture_changed;
}

KeyEffect pick_colour(std::int16_t& colour, int which) {
    if (!cursor_in_grid()) return no_change;
    colour = pixel_at(editor.cursor_column, editor.cursor_row);
    draw_colour_indicator(static_cast<PixelValue>(colour), which);
    return no_change;
}

KeyEffect roll(int columns, int rows) {
    return change_picture([&](IconImage& image) { roll_picture(image, columns, rows); });
}

} // namespace

bool cursor_in_grid() {
    const int last_cell = picture_side - 1;
    return editor.cursor_column >= 0 && editor.cursor_column <= last_cell &&
           editor.cursor_row >= 0 && editor.cursor_row <= last_cell;
}

KeyEffect undo_key() {
    return history_move(undo_step);
}

KeyEffect redo_key() {
    return history_move(redo_step);
}

KeyEffect fill_key() {
    if (!cursor_in_grid()) return no_change;
    const int column = editor.cursor_column;
    const int row = editor.cursor_row;
    const auto colour = static_cast<PixelValue>(editor.color1);
    return change_picture([&](IconImage& image) { fill_area(image, column, row, colour); });
}

KeyEffect roll_left_key() {
    return roll(-1, 0);
}

KeyEffect roll_right_key() {
    return roll(1, 0);
}

KeyEffect roll_up_key() {
    return roll(0, -1);
}

KeyEffect roll_down_key() {
    return roll(0, 1);
}

KeyEffect flip_left_right_key() {
    return change_picture(flip_left_right);
}

KeyEffect flip_top_bottom_key() {
    return change_picture(flip_top_bottom);
}

KeyEffect rotate_clockwise_key() {
    return change_picture(rotate_clockwise);
}

KeyEffect pick_color1_key() {
    return pick_colour(editor.color1, 1);
}

KeyEffect pick_color2_key() {
    return pick_colour(editor.color2, 2);
}

KeyEffect mirror_mode_key() {
    mirror_mode = next_mirror_mode(mirror_mode);
    show_mirror_axes(mirror_mode);
    return {false, {mirror_message_colour, mirror_messages[mirror_mode], true}};
}

void paint_mirrored(int column, int row, PixelValue colour) {
    IconCell cells[max_mirrored_cells];
    const int count = mirrored_cells(column, row, mirror_mode, cells);
    for (int i = 0; i < count; ++i) {
        paint_cell(cells[i].column, cells[i].row, static_cast<std::int8_t>(editor.mouse_present),
                   colour);
        mark_pixel(cells[i].column, cells[i].row, colour);
    }
}

void show_mirror_lines() {
    if (mirror_mode != MirrorOff) show_mirror_axes(mirror_mode);
}
