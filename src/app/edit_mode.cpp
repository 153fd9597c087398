// The edit mode: painting with the keyboard and, when a driver is present, the
// mouse, until the user asks to load, save, save under a new name or quit.
// Each pass handles one input: a stretch of mouse activity, one character or
// one key code. With a mouse every key acts on the cell under the pointer and
// the help list doubles as a row of function keys; without one the cursor lines
// show the cell that the keys act on.
//
// The pointer is shown on entry and hidden again on every way out, also when
// an input call throws (end of input, a quit request from the host), so the
// caller always finds it hidden.
#include "app/edit_mode.h"

#include "app/key_table.h"
#include "app/tool_keys.h"
#include "app/window_title.h"
#include "document/edit_tools.h"
#include "document/document.h"
#include "document/icon.h"
#include "document/onebit_image.h"
#include "document/undo_history.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "screen/grid_changes.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"

namespace pixolant {

const std::uint8_t help_key_codes[12] = {f1_scan, f2_scan, f3_scan, f4_scan,  f5_scan,  f6_scan,
                                         f7_scan, f8_scan, f9_scan, f10_scan, f11_scan, f12_scan};

namespace {

constexpr int last_cell = icon_size - 1;
constexpr int first_strip_column = 34; // palette and help list, right of the gap
constexpr int last_strip_column = 36;
// The pointer moves over the middles of the cells (0, 0) to (36, 31): the grid and the strip.
constexpr int pointer_x_min = cell_middle_x(0);
constexpr int pointer_x_max = cell_middle_x(last_strip_column);
constexpr int pointer_y_min = cell_middle_y(0);
constexpr int pointer_y_max = cell_middle_y(last_cell);
constexpr int first_palette_row = 1;
constexpr int last_palette_row = 16;
constexpr int help_row_base = 12; // text row t (from 0) is help row t - 12
constexpr int first_help_row = 1;
constexpr int last_help_row = 9;


enum EditKey : std::uint16_t {
    key_f2 = f2_scan,
    key_f3 = f3_scan,
    key_f4 = f4_scan,
    key_f5 = f5_scan,
    key_f6 = f6_scan,
    key_f7 = f7_scan,
    key_f8 = f8_scan,
    key_f9 = f9_scan,
    key_f10 = f10_scan,
    key_up = up_scan,
    key_left = left_scan,
    key_right = right_scan,
    key_down = down_scan,
    key_insert = insert_scan,
    key_delete = delete_scan,
};

struct EditRun {
    EditResult result; // once leaving
    std::uint16_t pending_key;
    bool leaving;
    StatusMessage key_message; // this pass's: it follows the pass's wipe
    Document* document;        // the one edited, for the length of the run
};

EditRun run{Quit, 0, false, {}, nullptr};

Document& edited() {
    return *run.document;
}

DocumentImage& shown() {
    return shown_image(*run.document);
}

IconImage& picture() {
    return shown().picture;
}

void show_status_border() {
    draw_status_border();
}

void note_change() {
    if (shown().change == Unchanged) show_status_border();
    shown().change = Changed;
    show_window_title(edited());
}

// The user let the changes of the picture shown go (F9).
void forget_changes() {
    shown().change = Unchanged;
}

// A view is shown, not edited, and a cursor's 1-bit image holds only its four
// states: whatever would change a view, or paint `colour` where it cannot be
// held, sounds the bell instead and leaves the picture as it is. (There F7/F8
// step through the four states, and the palette offers black and white alone.)
bool refused_painting(PixelValue colour) {
    if (!shown().view && !(shown().onebit && !is_onebit_state(colour))) return false;
    beep();
    return true;
}

// A key of the key table, when its option is in force; true when it was one.
// A tool on a view is undone at once, whatever key it came from.
bool take_table_key(KeyArrival arrival, int code) {
    const TableKey* key = key_in_force(arrival, code);
    if (key == nullptr) return false;
    const int shown_before = edited().shown;
    const IconImage before = picture();
    KeyEffect effect = key->handler(edited());
    if (effect.picture_changed && edited().shown == shown_before &&
        refused_painting(first_value_outside_onebit_states(picture()))) {
        const IconImage changed = picture();
        picture() = before;
        paint_changed_cells(picture(), changed);
        effect.picture_changed = false;
    }
    if (effect.picture_changed) note_change();
    run.key_message = effect.message;
    return true;
}

void show_key_message() {
    const StatusMessage message = run.key_message;
    run.key_message = {};
    if (message.text == nullptr) return;
    if (message.over_border) show_status_border();
    show_status(message.colour, message.text);
}

void leave_with(EditResult result) {
    run.result = result;
    run.leaving = true;
}

void paint_at_cursor(std::int16_t colour) {
    if (!cursor_in_grid(picture().side)) return;
    if (refused_painting(static_cast<PixelValue>(colour))) {
        if (mouse_installed()) wait_for_buttons_up(); // one bell a stroke
        return;
    }
    begin_step(shown().history, picture()); // a key's own step is open already; a stroke's begins here
    paint_mirrored(picture(), editor.cursor_column, editor.cursor_row, static_cast<PixelValue>(colour));
    note_change();
}

// Also where a stroke of the mouse ends.
void wait_for_release() {
    wait_for_buttons_up();
    end_step(shown().history, picture());
}

// A picture wider than the grid's 32 cells counts more columns than the
// cells beside the grid's: the cursor there stands past its last pixel, so
// no key takes a cell of the strip for a pixel.
int columns_past_grid(int side) {
    return side > icon_size ? side - icon_size : 0;
}

void pick_colours(std::uint16_t buttons) {
    const auto colour = static_cast<EgaColour>(editor.cursor_row - first_palette_row);
    if (shown().onebit && !is_onebit_state(colour)) {
        beep();
        return;
    }
    if (buttons & left_button) {
        editor.color1 = colour;
        draw_colour_indicator(colour, 1);
    }
    if (buttons & right_button) {
        editor.color2 = colour;
        draw_colour_indicator(colour, 2);
    }
}

// True when y lies on one of the F2..F10 rows; the row's key becomes pending.
bool take_help_row(int y) {
    const int help_row = y / 14 - help_row_base;
    if (help_row < first_help_row || help_row > last_help_row) return false;
    run.pending_key = help_key_codes[help_row];
    return true;
}

// Polls until a key waits or a help row was clicked.
void poll_mouse() {
    for (;;) {
        const PointerState pointer = read_pointer();
        const std::uint16_t buttons = pointer.buttons & left_and_right_buttons; // the middle one is no button here
        if (buttons == 0) end_step(shown().history, picture()); // a stroke ends when no button is down
        if (!key_available() && buttons == 0) continue;
        const int side = picture().side;
        const int column = column_at(pointer.x);
        const int row = row_at(pointer.y);
        const bool over_grid = column <= last_cell;
        // Over the grid the picture's pixel there; beside it the cell, past
        // the picture's last column.
        editor.cursor_column = static_cast<std::int16_t>(over_grid ? pixel_column_at(side, pointer.x)
                                                                   : column + columns_past_grid(side));
        editor.cursor_row = static_cast<std::int16_t>(over_grid ? pixel_row_at(side, pointer.y) : row);
        if (buttons == 0) return;
        if (over_grid) {
            if (buttons & left_button) paint_at_cursor(editor.color1);
            if (buttons & right_button) paint_at_cursor(editor.color2);
        } else if (column >= first_strip_column) {
            if (row >= first_palette_row && row <= last_palette_row) {
                pick_colours(buttons);
                wait_for_release();
            } else {
                const bool hit = take_help_row(pointer.y);
                wait_for_release();
                if (hit) return;
            }
        }
    }
}

// One character; true when a key code follows (a function or cursor key, or ESC).
bool take_character() {
    int character = read_key();
    if (character == escape_character) {
        run.pending_key = key_f10;
        character = 0;
    }
    if (character == space_character) paint_at_cursor(editor.color1);
    if (character == backspace_character) paint_at_cursor(editor.color2);
    if (take_table_key(KeyArrival::Character, character)) show_key_message();
    return character == 0;
}

bool is_arrow(int code) {
    return code == key_up || code == key_left || code == key_right || code == key_down;
}

void move_cursor(int code) {
    const int side = picture().side;
    const int last_pixel = side - 1;
    draw_pixel_cursor(side, editor.cursor_column, editor.cursor_row, 8);
    if (code == key_up && editor.cursor_row > 0) --editor.cursor_row;
    if (code == key_down && editor.cursor_row < last_pixel) ++editor.cursor_row;
    if (code == key_left && editor.cursor_column > 0) --editor.cursor_column;
    if (code == key_right && editor.cursor_column < last_pixel) ++editor.cursor_column;
    draw_pixel_cursor(side, editor.cursor_column, editor.cursor_row, 7);
    show_mirror_lines(side);
}

void advance_drawing_colour(std::int16_t& colour, int which) {
    const auto value = static_cast<PixelValue>(colour);
    colour = shown().onebit ? next_onebit_state(value) : advance_colour(value);
    draw_colour_indicator(static_cast<EgaColour>(colour), which);
}

void act_on_key(int code) {
    const auto color1 = static_cast<PixelValue>(editor.color1);
    const auto color2 = static_cast<PixelValue>(editor.color2);
    switch (code) {
    case key_f2:
        if (!unsaved_changes(edited()) || confirm_lose_changes() == 'Y') {
            let_changes_go(edited());
            leave_with(LoadNew);
        }
        break;
    case key_f3:
        leave_with(editor.FileName[0] == 0 ? SaveAs : Save);
        break;
    case key_f4:
        leave_with(SaveAs);
        break;
    case key_f5:
        if (refused_painting(color2)) break;
        change_all(picture(), color1, color2);
        note_change();
        break;
    case key_f6:
        if (refused_painting(color1)) break;
        change_all(picture(), color2, color1);
        note_change();
        break;
    case key_f7:
        advance_drawing_colour(editor.color1, 1);
        break;
    case key_f8:
        advance_drawing_colour(editor.color2, 2);
        break;
    case key_f9:
        if (refused_painting(color1)) break;
        if (shown().change == Changed && confirm_lose_changes() == 'Y') forget_changes();
        if (shown().change == Unchanged) {
            flood_icon(picture(), color1, 'E');
            show_mirror_lines(picture().side);
        }
        break;
    case key_f10:
        if (unsaved_changes(edited()) && confirm_lose_changes() == 'Y') let_changes_go(edited());
        if (!unsaved_changes(edited())) {
            flood_icon(picture(), 0, 'E');
            clear_history(shown().history);
            leave_with(Quit);
        }
        break;
    case key_insert:
        paint_at_cursor(editor.color1);
        break;
    case key_delete:
        paint_at_cursor(editor.color2);
        break;
    default:
        take_table_key(KeyArrival::Code, code);
        break;
    }
}

void take_key_code() {
    const int code = run.pending_key != 0 ? run.pending_key : read_key();
    if (!mouse_installed() && is_arrow(code)) move_cursor(code);
    act_on_key(code);
}

void end_pass() {
    if (shown().change == Changed) show_status_border();
    show_key_message();
    if (run.pending_key != 0 && mouse_installed()) wait_for_release();
    run.pending_key = 0;
}

// Whatever a key changes in the picture is one step of the undo history.
void one_pass() {
    if (mouse_installed()) poll_mouse();
    begin_step(shown().history, picture());
    if (run.pending_key != 0 || take_character()) {
        take_key_code();
        end_pass();
    }
    end_step(shown().history, picture());
}

void enter_mode(Document& document) {
    run = EditRun{Quit, 0, false, {}, &document};
    show_window_title(document);
    if (mouse_installed()) {
        set_pointer_x_range(pointer_x_min, pointer_x_max);
        set_pointer_y_range(pointer_y_min, pointer_y_max);
        // Over the grid the cursor counts the picture's pixels, beside it the cells.
        const int side = picture().side;
        const bool on_picture = editor.cursor_column < side;
        const int x = on_picture ? pixel_middle_x(side, editor.cursor_column)
                                 : cell_middle_x(editor.cursor_column - columns_past_grid(side));
        const int y = on_picture ? pixel_middle_y(side, editor.cursor_row) : cell_middle_y(editor.cursor_row);
        set_pointer_position(x, y);
        show_pointer();
    } else {
        draw_pixel_cursor(picture().side, editor.cursor_column, editor.cursor_row, 7);
    }
    show_mirror_lines(picture().side);
}

void hide_pointer_on_leaving() {
    welcome_drops(false);
    if (mouse_installed()) hide_pointer();
}

} // namespace

// A file dropped while the mode waits for input leaves it (FileDropped);
// the main flow asks about unsaved changes.
EditResult edit_mode(Document& document) {
    enter_mode(document);
    welcome_drops(true);
    try {
        while (!run.leaving) one_pass();
    } catch (...) {
        hide_pointer_on_leaving();
        throw;
    }
    hide_pointer_on_leaving();
    return run.result;
}

// A question takes no dropped file.
char confirm_lose_changes() {
    const bool welcome = welcome_drops(false);
    const char answer = ask_yes_no(" Lose changes? Y=Yes or N=No ");
    welcome_drops(welcome);
    return answer;
}

} // namespace pixolant
