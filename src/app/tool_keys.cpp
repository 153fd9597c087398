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

// The copy has to come first: the tool overwrites icon_image in place, and the repaint finds the
// cells to draw by comparing it with the old picture.
template <typename Tool> bool change_picture(Tool tool) {
    const IconImage before = icon_image;
    tool(icon_image);
    paint_changed_cells(before);
    return true;
}

// Undo or redo; the bell when there is nothing to take back or do again.
bool history_move(bool (*move)()) {
    const IconImage before = icon_image;
    if (!move()) {
        beep();
        return false;
    }
    paint_changed_cells(before);
    return true;
}

// Beside the picture pixel_at answers 0, so without the cursor test a pick there would replace the
// drawing colour with colour 0.
void pick_colour(std::int16_t& colour, int which) {
    if (!cursor_in_grid()) return;
    colour = pixel_at(editor.cursor_column, editor.cursor_row);
    draw_colour_indicator(static_cast<PixelValue>(colour), which);
}

bool fill_at_cursor() {
    if (!cursor_in_grid()) return false;
    const int column = editor.cursor_column;
    const int row = editor.cursor_row;
    const auto colour = static_cast<PixelValue>(editor.color1);
    return change_picture([&](IconImage& image) { fill_area(image, column, row, colour); });
}

// Positive steps go right and down, and what leaves one edge enters at the other: on a 32-cell
// side, roll(1, 0) fills column 0 from column 31.
bool roll(int columns, int rows) {
    return change_picture([&](IconImage& image) { roll_picture(image, columns, rows); });
}

} // namespace

// The limit follows picture_side, not the size of the storage, so for a 16 x 16 image the last
// valid cell is 15.
bool cursor_in_grid() {
    const int last_cell = picture_side - 1;
    return editor.cursor_column >= 0 && editor.cursor_column <= last_cell &&
           editor.cursor_row >= 0 && editor.cursor_row <= last_cell;
}

// False covers both a character that is not handled here and a move that found nothing to do, so
// the caller cannot tell the two apart.
bool take_tool_character(int character) {
    if (character == ctrl_z_character) return history_move(undo_step);
    if (character == ctrl_y_character) return history_move(redo_step);
    return false;
}

// The result speaks only of the picture: colour picks, the mirror toggle and the ink keys return
// false even when they took effect.
bool take_tool_key(int code) {
    switch (code) {
    case alt_backspace_scan:
        return history_move(undo_step);
    case alt_f_scan:
        return fill_at_cursor();
    case alt_7_scan:
        pick_colour(editor.color1, 1);
        return false;
    case alt_8_scan:
        pick_colour(editor.color2, 2);
        return false;
    case ctrl_left_scan:
        return roll(-1, 0);
    case ctrl_right_scan:
        return roll(1, 0);
    case ctrl_up_scan:
        return roll(0, -1);
    case ctrl_down_scan:
        return roll(0, 1);
    case alt_h_scan:
        return change_picture(flip_left_right);
    case alt_v_scan:
        return change_picture(flip_top_bottom);
    case alt_r_scan:
        return change_picture(rotate_clockwise);
    case alt_m_scan:
        // The toggle goes from off to left-right, top-bottom, both, and back to off.
        mirror_mode = next_mirror_mode(mirror_mode);
        show_mirror_axes(mirror_mode);
        return false;
    default:
        take_ink_key(code);
        return false;
    }
}

// With a 32-cell side and both mirrors on, (3, 5) also paints (28, 5), (3, 26) and (28, 26). Each
// cell is drawn and stored in the same pass, which keeps the screen and icon_image in step.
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
