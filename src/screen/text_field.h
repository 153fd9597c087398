#pragma once
// The one-line text entry field on the character-cell raster.
// The operations write `display`, `mouse` and `keyboard`: they draw, hide the pointer
// while they do, and read the keys and buttons that answer.
#include <cstdint>

namespace pixolant {

inline constexpr int text_field_width = 34;

// What the user did to the text, for callers that tell an answer from a name:
// typing, deleting and backspacing count as edits; moving the cursor does not.
struct FieldEdits {
    int count;
    int first_position;       // of the first edit, from the field's first column
    char first_typed;         // the character of the first edit when it was typed, else 0
    bool first_in_overwrite;  // the first edit was typed with insert mode off
};

struct TextField {
    char working[text_field_width];
    bool insert_mode;
    int cursor; // text column of the cursor cell
    bool wildcards; // * and ? can be typed (a browse pattern)
    FieldEdits edits;
};
extern TextField text_field;

// `buffer` is a FileName (at least 35 bytes): its first 34 bytes fill the field.
// Returns 1 on ESC (buffer untouched), else the scan code of the accepting key;
// an edited text is written as 34 bytes followed by a zero at index 34.
// writes: text_field (its edits stay for the caller until the next call), and
// `buffer` when accepted
std::uint8_t enter_text(char* buffer, int colour, int row, int column, int limit_column);
// As enter_text, but * and ? can be typed too.
// writes: text_field, and `buffer` when accepted
std::uint8_t enter_pattern(char* buffer, int colour, int row, int column, int limit_column);

} // namespace pixolant
