// Every tool works through a copy of the picture taken before it, so that only
// the cells that changed are painted again. The edit mode wraps each pass in a
// step of the undo history; the tools here only change the picture.
#include "app/tool_keys.h"

#include "app/status_texts.h"

#include "document/edit_tools.h"
#include "document/undo_history.h"
#include "platform/devices/display.h"
#include "screen/grid.h"
#include "screen/grid_changes.h"

namespace pixolant {

namespace {

// The mirror texts in the light cyan of the mirror lines.
constexpr int mirror_message_colour = 11;

// The first member tells the caller whether the picture changed; the empty second one carries no
// message.
constexpr KeyEffect no_change{false, {}};
constexpr KeyEffect picture_changed{true, {}};

IconImage& picture_of(Document& document) {
    return shown_image(document).picture;
}

// The copy must be taken before the tool runs, because the tool overwrites the picture in place
// and the repaint compares the two. The result reports a change even when the tool altered no
// cell, as a fill with the colour already there may do.
template <typename Tool> KeyEffect change_picture(Document& document, Tool tool) {
    IconImage& picture = picture_of(document);
    const IconImage before = picture;
    tool(picture);
    paint_changed_cells(picture, before);
    return picture_changed;
}

// Shared by undo and redo, which differ only in the step passed as `move`. A step that returns
// false had nothing to restore, so the bell sounds and nothing is repainted.
KeyEffect history_move(Document& document, bool (*move)(UndoHistory&, IconImage&)) {
    DocumentImage& image = shown_image(document);
    const IconImage before = image.picture;
    if (!move(image.history, image.picture)) {
        beep();
        return no_change;
    }
    paint_changed_cells(image.picture, before);
    return picture_changed;
}

// `colour` refers to the editor's own field, so the assignment sets the drawing colour; `which`
// tells the indicator which of the two to redraw. Beside the grid the colour stays as it was. The
// picture is only read, hence no_change.
KeyEffect pick_colour(const IconImage& picture, std::int16_t& colour, int which) {
    if (!cursor_in_grid(picture.side)) return no_change;
    colour = pixel_at(picture, editor.cursor_column, editor.cursor_row);
    draw_colour_indicator(static_cast<PixelValue>(colour), which);
    return no_change;
}

// Positive counts move the picture right and down, negative ones left and up.
KeyEffect roll(Document& document, int columns, int rows) {
    return change_picture(document, [&](IconImage& image) { roll_picture(image, columns, rows); });
}

} // namespace

// With a side of 32, columns and rows 0 to 31 pass and 32 does not. Callers check this before
// using the cursor as a pixel position.
bool cursor_in_grid(int side) {
    const int last_cell = side - 1;
    return editor.cursor_column >= 0 && editor.cursor_column <= last_cell &&
           editor.cursor_row >= 0 && editor.cursor_row <= last_cell;
}

KeyEffect undo_key(Document& document) {
    return history_move(document, undo_step);
}

KeyEffect redo_key(Document& document) {
    return history_move(document, redo_step);
}

// A cursor beside the grid has no starting pixel, so the key then does nothing.
KeyEffect fill_key(Document& document) {
    if (!cursor_in_grid(picture_of(document).side)) return no_change;
    const int column = editor.cursor_column;
    const int row = editor.cursor_row;
    const auto colour = static_cast<PixelValue>(editor.color1);
    return change_picture(document, [&](IconImage& image) { fill_area(image, column, row, colour); });
}

KeyEffect roll_left_key(Document& document) {
    return roll(document, -1, 0);
}

KeyEffect roll_right_key(Document& document) {
    return roll(document, 1, 0);
}

KeyEffect roll_up_key(Document& document) {
    return roll(document, 0, -1);
}

KeyEffect roll_down_key(Document& document) {
    return roll(document, 0, 1);
}

KeyEffect flip_left_right_key(Document& document) {
    return change_picture(document, flip_left_right);
}

KeyEffect flip_top_bottom_key(Document& document) {
    return change_picture(document, flip_top_bottom);
}

KeyEffect rotate_clockwise_key(Document& document) {
    return change_picture(document, rotate_clockwise);
}

KeyEffect pick_color1_key(Document& document) {
    return pick_colour(picture_of(document), editor.color1, 1);
}

KeyEffect pick_color2_key(Document& document) {
    return pick_colour(picture_of(document), editor.color2, 2);
}

// The mode advances first, so that the axes and the message both show the new one. The mode is
// also the index into mirror_texts, so the texts must stay in the order of the mode values.
KeyEffect mirror_mode_key(Document& document) {
    mirror_mode = next_mirror_mode(mirror_mode);
    show_mirror_axes(picture_of(document).side, mirror_mode);
    return {false, {mirror_message_colour, mirror_texts[mirror_mode], true}};
}

// Each cell goes both to the screen and into the picture, so the two stay in step without a
// repaint. `cells` has room for max_mirrored_cells, and only the first `count` entries are filled.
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

} // namespace pixolant
