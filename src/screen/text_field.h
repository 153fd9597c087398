#pragma once
// The one-line text entry field on the character-cell raster.
#include <cstdint>

inline constexpr int text_field_width = 34;

struct TextField {
    char working[text_field_width];
    bool insert_mode;
    int cursor; // text column of the cursor cell
};
extern TextField text_field;

// `buffer` is a FileName (at least 35 bytes): its first 34 bytes fill the field.
// Returns 1 on ESC (buffer untouched), else the scan code of the accepting key;
// an edited text is written as 34 bytes followed by a zero at index 34.
// writes: text_field, and `buffer` when accepted
std::uint8_t enter_text(char* buffer, int colour, int row, int column, int limit_column);
