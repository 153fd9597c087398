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

#include "app/image_keys.h"
#include "app/more_keys.h"
#include "app/status_texts.h"
#include "app/tool_keys.h"
#include "app/window_title.h"
#include "document/edit_tools.h"
#include "document/file_images.h"
#include "document/icon.h"
#include "document/undo_history.h"
#include "platform/devices/host.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"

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
    key_f11 = f11_scan,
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
    bool mirror_toggled; // this pass: its message follows the pass's wipe
    ImageKeyMessage image_message; // the same for Alt+N
};

EditRun run{Quit, 0, false, false, {}};

// The mirror messages stand in the light cyan of the mirror lines.
constexpr int mirror_message_colour = 11;

void show_status_border() {
    draw_status_border();
}

void note_change() {
    if (change_state == Unchanged) show_status_border();
    change_state = Changed;
    show_window_title();
}

// The user let the changes of the picture shown go (F9).
void forget_changes() {
    change_state = Unchanged;
}

void leave_with(EditResult result) {
    run.result = result;
    run.leaving = true;
}

void paint_at_cursor(std::int16_t colour) {
    if (!cursor_in_grid()) return;
    begin_step(); // a key's own step is open already; a stroke's begins here
    paint_mirrored(editor.cursor_column, editor.cursor_row, static_cast<PixelValue>(colour));
    note_change();
}

// Also where a stroke of the mouse ends.
void wait_for_release() {
    wait_for_buttons_up();
    end_step();
}

void pick_colours(std::uint16_t buttons) {
    const auto colour = static_cast<EgaColour>(editor.cursor_row - first_palette_row);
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
        if (buttons == 0) end_step(); // a stroke ends when no button is down
        if (!key_available() && buttons == 0) continue;
        editor.cursor_column = static_cast<std::int16_t>(column_at(pointer.x));
        editor.cursor_row = static_cast<std::int16_t>(row_at(pointer.y));
        if (editor.cursor_column <= last_cell) { // over the grid: the picture's pixel there
            editor.cursor_column = static_cast<std::int16_t>(pixel_of_cell(editor.cursor_column));
            editor.cursor_row = static_cast<std::int16_t>(pixel_of_cell(editor.cursor_row));
        }
        if (buttons == 0) return;
        if (editor.cursor_column <= last_cell) {
            if (buttons & left_button) paint_at_cursor(editor.color1);
            if (buttons & right_button) paint_at_cursor(editor.color2);
        } else if (editor.cursor_column >= first_strip_column) {
            if (editor.cursor_row >= first_palette_row && editor.cursor_row <= last_palette_row) {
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
    if (take_tool_character(character)) note_change();
    return character == 0;
}

bool is_arrow(int code) {
    return code == key_up || code == key_left || code == key_right || code == key_down;
}

void move_cursor(int code) {
    const int last_pixel = picture_side - 1;
    draw_pixel_cursor(editor.cursor_column, editor.cursor_row, 8);
    if (code == key_up && editor.cursor_row > 0) --editor.cursor_row;
    if (code == key_down && editor.cursor_row < last_pixel) ++editor.cursor_row;
    if (code == key_left && editor.cursor_column > 0) --editor.cursor_column;
    if (code == key_right && editor.cursor_column < last_pixel) ++editor.cursor_column;
    draw_pixel_cursor(editor.cursor_column, editor.cursor_row, 7);
    show_mirror_lines();
}

void advance_drawing_colour(std::int16_t& colour, int which) {
    colour = advance_colour(static_cast<PixelValue>(colour));
    draw_colour_indicator(static_cast<EgaColour>(colour), which);
}

void act_on_key(int code) {
    const auto color1 = static_cast<PixelValue>(editor.color1);
    const auto color2 = static_cast<PixelValue>(editor.color2);
    switch (code) {
    case key_f2:
        if (!unsaved_changes() || confirm_lose_changes() == 'Y') {
            let_changes_go();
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
        change_all(color1, color2);
        note_change();
        break;
    case key_f6:
        change_all(color2, color1);
        note_change();
        break;
    case key_f7:
        advance_drawing_colour(editor.color1, 1);
        break;
    case key_f8:
        advance_drawing_colour(editor.color2, 2);
        break;
    case key_f9:
        if (change_state == Changed && confirm_lose_changes() == 'Y') forget_changes();
        if (change_state == Unchanged) {
            flood_icon(color1, 'E');
            show_mirror_lines();
        }
        break;
    case key_f10:
        if (unsaved_changes() && confirm_lose_changes() == 'Y') let_changes_go();
        if (!unsaved_changes()) {
            flood_icon(0, 'E');
            clear_history();
            leave_with(Quit);
        }
        break;
    case key_insert:
        paint_at_cursor(editor.color1);
        break;
    case key_delete:
        paint_at_cursor(editor.color2);
        break;
    case key_f11:
        show_more_keys();
        break;
    case alt_n_scan:
        run.image_message = step_image();
        break;
    default:
        run.mirror_toggled = code == alt_m_scan;
        if (take_tool_key(code)) note_change();
        break;
    }
}

void take_key_code() {
    const int code = run.pending_key != 0 ? run.pending_key : read_key();
    if (!mouse_installed() && is_arrow(code)) move_cursor(code);
    act_on_key(code);
}

void end_pass() {
    if (change_state == Changed) show_status_border();
    if (run.mirror_toggled) {
        show_status_border(); // over a longer message than its own
        show_status(mirror_message_colour, mirror_texts[mirror_mode]);
    }
    if (run.image_message.text != nullptr) show_status(run.image_message.colour, run.image_message.text);
    run.mirror_toggled = false;
    run.image_message = {};
    if (run.pending_key != 0 && mouse_installed()) wait_for_release();
    run.pending_key = 0;
}

// Whatever a key changes in the picture is one step of the undo history.
void one_pass() {
    if (mouse_installed()) poll_mouse();
    begin_step();
    if (run.pending_key != 0 || take_character()) {
        take_key_code();
        end_pass();
    }
    end_step();
}

void enter_mode() {
    run = EditRun{Quit, 0, false, false, {}};
    show_window_title();
    if (mouse_installed()) {
        set_pointer_x_range(pointer_x_min, pointer_x_max);
        set_pointer_y_range(pointer_y_min, pointer_y_max);
        // Over the grid the cursor counts the picture's pixels, beside it the cells.
        const bool on_picture = editor.cursor_column < picture_side;
        const int column = on_picture ? cell_of_pixel(editor.cursor_column) : editor.cursor_column;
        const int row = on_picture ? cell_of_pixel(editor.cursor_row) : editor.cursor_row;
        set_pointer_position(cell_middle_x(column), cell_middle_y(row));
        show_pointer();
    } else {
        draw_pixel_cursor(editor.cursor_column, editor.cursor_row, 7);
    }
    show_mirror_lines();
}

void hide_pointer_on_leaving() {
    welcome_drops(false);
    if (mouse_installed()) hide_pointer();
}

} // namespace

// A file dropped while the mode waits for input leaves it (FileDropped);
// the main flow asks about unsaved changes.
EditResult edit_mode() {
    enter_mode();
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
