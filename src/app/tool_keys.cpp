// Every tool works through a copy of the picture taken before it, so that only
// the cells that changed are painted again. The edit mode wraps each pass in a
// step of the undo history; the tools here only change the picture.
#include "app/tool_keys.h"

#include "app/ink_keys.h"
#include "document/edit_tools.h"
#include "document/undo_history.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/display.h"
#include "screen/grid.h"
#include "screen/grid_changes.h"

namespace {

template <typename Tool> bool change_picture(IconImage& picture, Tool tool) {
    const IconImage before = picture;
    tool(picture);
    paint_changed_cells(picture, before);
    return true;
}

// Undo or redo; the bell when there is nothing to take back or do again.
bool history_move(DocumentImage& image, bool (*move)(UndoHistory&, IconImage&)) {
    const IconImage before = image.picture;
    if (!move(image.history, image.picture)) {
        beep();
        return false;
    }
    paint_changed_cells(image.picture, before);
    return true;
}

void pick_colour(const IconImage& picture, std::int16_t& colour, int which) {
    if (!cursor_in_grid(picture.side)) return;
    colour = pixel_at(picture, editor.cursor_column, editor.cursor_row);
    draw_colour_indicator(static_cast<PixelValue>(colour), which);
}

bool fill_at_cursor(IconImage& picture) {
    if (!cursor_in_grid(picture.side)) return false;
    const int column = editor.cursor_column;
    const int row = editor.cursor_row;
    const auto colour = static_cast<PixelValue>(editor.color1);
    return change_picture(picture, [&](IconImage& image) { fill_area(image, column, row, colour); });
}

bool roll(IconImage& picture, int columns, int rows) {
    return change_picture(picture, [&](IconImage& image) { roll_picture(image, columns, rows); });
}

} // namespace

bool cursor_in_grid(int side) {
    const int last_cell = side - 1;
    return editor.cursor_column >= 0 && editor.cursor_column <= last_cell &&
           editor.cursor_row >= 0 && editor.cursor_row <= last_cell;
}

bool take_tool_character(DocumentImage& image, int character) {
    if (character == ctrl_z_character) return history_move(image, undo_step);
    if (character == ctrl_y_character) return history_move(image, redo_step);
    return false;
}

bool take_tool_key(DocumentImage& image, int code) {
    IconImage& picture = image.picture;
    switch (code) {
    case alt_backspace_scan:
        return history_move(image, undo_step);
    case alt_f_scan:
        return fill_at_cursor(picture);
    case alt_7_scan:
        pick_colour(picture, editor.color1, 1);
        return false;
    case alt_8_scan:
        pick_colour(picture, editor.color2, 2);
        return false;
    case ctrl_left_scan:
        return roll(picture, -1, 0);
    case ctrl_right_scan:
        return roll(picture, 1, 0);
    case ctrl_up_scan:
        return roll(picture, 0, -1);
    case ctrl_down_scan:
        return roll(picture, 0, 1);
    case alt_h_scan:
        return change_picture(picture, flip_left_right);
    case alt_v_scan:
        return change_picture(picture, flip_top_bottom);
    case alt_r_scan:
        return change_picture(picture, rotate_clockwise);
    case alt_m_scan:
        mirror_mode = next_mirror_mode(mirror_mode);
        show_mirror_axes(picture.side, mirror_mode);
        return false;
    default:
        take_ink_key(picture, code);
        return false;
    }
}

void paint_mirrored(IconImage& picture, int column, int row, PixelValue colour) {
    IconCell cells[max_mirrored_cells];
    const int count = mirrored_cells(picture.side, column, row, mirror_mode, cells);
    for (int i = 0; i < count; ++i) {
        paint_cell(picture.side, cells[i].column, cells[i].row, static_cast<std::int8_t>(editor.mouse_present),
                   colour);
        mark_pixel(picture, cells[i].column, cells[i].row, colour);
    }
}

void show_mirror_lines(int side) {
    if (mirror_mode != MirrorOff) show_mirror_axes(side, mirror_mode);
}
