// The one-line name editor. It works on a 34-character working copy and draws
// straight onto the character cells: the text with plain cell writes, the block
// cursor with one exclusive-or write that a second write removes again. The
// caller's buffer is written only when the field is accepted.
#include "screen/text_field.h"

#include <cstring>

#include "platform/devices/display.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/keyboard.h"

namespace pixolant {

TextField text_field;

namespace {

constexpr char block_glyph = static_cast<char>(219);
constexpr std::uint8_t block_attribute = 0x8F; // white, exclusive-or
constexpr char insert_on_glyph = '^';
constexpr EgaColour insert_on_colour = 15;
constexpr char insert_off_glyph = static_cast<char>(205); // the box line drawn below the field
constexpr EgaColour insert_off_colour = 6;

// Where the current field lies; set when it starts.
struct FieldPlace {
    int row;
    int column;
    int limit_column;
    EgaColour colour;
};
FieldPlace place;

int position() {
    return text_field.cursor - place.column;
}

// Behind a full field: there is no character under the cursor.
bool behind_field() {
    return position() >= text_field_width;
}

void toggle_cursor() {
    set_cursor_cell(place.row, text_field.cursor);
    write_cell_char(block_glyph, block_attribute);
}

void rewrite_field() {
    write_cell_string(place.row, place.column, text_field_width, place.colour, text_field.working);
}

bool is_name_character(std::uint8_t c) {
    return c == 33 || (c >= 35 && c <= 41) || (c >= 46 && c <= 58) || (c >= 64 && c <= 90) ||
           c == 92 || (c >= 94 && c <= 123) || c == 125 || c == 126;
}

bool is_wildcard(std::uint8_t c) {
    return c == '*' || c == '?';
}

void note_edit(char typed) {
    FieldEdits& edits = text_field.edits;
    if (edits.count++ == 0) {
        edits.first_position = position();
        edits.first_typed = typed;
        edits.first_in_overwrite = !text_field.insert_mode;
    }
}

bool is_accepting_function_key(std::uint8_t scan) {
    return (scan >= f1_scan && scan <= f10_scan) || scan == f11_scan || scan == f12_scan;
}

void toggle_insert_mode() {
    text_field.insert_mode = !text_field.insert_mode;
    set_cursor_cell(place.row + 1, place.column);
    if (text_field.insert_mode) {
        write_cell_char(insert_on_glyph, insert_on_colour);
    } else {
        write_cell_char(insert_off_glyph, insert_off_colour);
    }
    set_cursor_cell(place.row, text_field.cursor);
}

// The cursor has been removed; closes the gap at the cursor and draws it again.
void delete_at_cursor() {
    char* const working = text_field.working;
    const int p = position();
    std::memmove(working + p, working + p + 1, static_cast<std::size_t>(text_field_width - 1 - p));
    working[text_field_width - 1] = 0;
    rewrite_field();
    toggle_cursor();
}

void move_cursor(int step) {
    toggle_cursor();
    text_field.cursor += step;
    toggle_cursor();
}

void type_character(std::uint8_t c) {
    if (behind_field()) {
        beep();
        return;
    }
    note_edit(static_cast<char>(c));
    char* const working = text_field.working;
    const int p = position();
    if (text_field.insert_mode) {
        toggle_cursor();
        std::memmove(working + p + 1, working + p,
                     static_cast<std::size_t>(text_field_width - 1 - p));
        rewrite_field();
        toggle_cursor();
    }
    working[p] = static_cast<char>(c);
    toggle_cursor();
    write_cell_char(static_cast<char>(c), place.colour);
    text_field.cursor += 1;
    toggle_cursor();
}

void handle_function_key(std::uint8_t scan) {
    switch (scan) {
    case insert_scan:
        toggle_insert_mode();
        break;
    case delete_scan:
        if (behind_field()) {
            beep();
            break;
        }
        note_edit(0);
        toggle_cursor();
        delete_at_cursor();
        break;
    case left_scan:
        if (text_field.cursor != place.column) move_cursor(-1);
        break;
    case right_scan:
        if (text_field.cursor == place.limit_column || behind_field()) break;
        if (static_cast<std::uint8_t>(text_field.working[position()]) <= 32) break;
        move_cursor(1);
        break;
    default:
        break;
    }
}

void handle_backspace() {
    if (text_field.cursor == place.column) return;
    toggle_cursor();
    text_field.cursor -= 1;
    note_edit(0);
    delete_at_cursor();
}

// The callers pass FileName, which holds up to 35 characters, while the field
// shows only the first 34. Accepted unchanged, the name stays whole. Once the
// text differs from what was shown, a hidden 35th character would be joined to
// it into a name the user never saw, so the edited name ends with the field.
// Byte 35, the terminating zero of a full FileName, is never written.
std::uint8_t accept(char* buffer, std::uint8_t scan) {
    if (std::memcmp(buffer, text_field.working, text_field_width) != 0) {
        std::memcpy(buffer, text_field.working, text_field_width);
        buffer[text_field_width] = 0;
    }
    return scan;
}

std::uint8_t run_field(char* buffer, int colour, int row, int column, int limit_column) {
    place = {row, column, limit_column, static_cast<EgaColour>(colour)};
    std::memcpy(text_field.working, buffer, text_field_width);
    rewrite_field();
    text_field.insert_mode = false;
    text_field.cursor = column;
    text_field.edits = {};
    toggle_cursor();

    for (;;) {
        const KeyCode key = read_key_code();
        if (key.scan == escape_scan) return 1;
        if (key.character == 0) {
            if (is_accepting_function_key(key.scan)) return accept(buffer, key.scan);
            handle_function_key(key.scan);
        } else if (key.scan == backspace_scan) {
            handle_backspace();
        } else if (key.character == enter_character) {
            return accept(buffer, key.scan);
        } else if (is_name_character(key.character) ||
                   (text_field.wildcards && is_wildcard(key.character))) {
            type_character(key.character);
        } else {
            beep();
        }
    }
}

} // namespace

std::uint8_t enter_text(char* buffer, int colour, int row, int column, int limit_column) {
    text_field.wildcards = false;
    return run_field(buffer, colour, row, column, limit_column);
}

std::uint8_t enter_pattern(char* buffer, int colour, int row, int column, int limit_column) {
    text_field.wildcards = true;
    return run_field(buffer, colour, row, column, limit_column);
}

} // namespace pixolant
