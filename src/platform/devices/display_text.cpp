// Text on the graphics screen: whole 8 x 14 character cells, painted from the
// code page 437 font. `output_text` works on the 1-based text position and stops
// before column 80; the character-cell operations work on 0-based cells and the
// cell cursor. Cells outside the 25 x 80 raster are skipped.
#include <algorithm>
#include <cstdint>

#include "platform/devices/display.h"
#include "platform/devices/font.h"
#include "platform/devices/host.h"

namespace pixolant {

namespace {

bool inside(int row, int column) {
    return row >= 0 && row < text_rows && column >= 0 && column < text_columns;
}

// Glyph pixels in `colour`, all others 0; true when the cell is on the screen.
bool paint_cell(int row, int column, char ch, EgaColour colour) {
    if (!inside(row, column)) return false;
    const std::uint8_t* glyph = font_8x14[static_cast<unsigned char>(ch)];
    for (int line = 0; line < char_cell_height; ++line) {
        EgaColour* out = &display.pixels[row * char_cell_height + line][column * char_cell_width];
        for (int bit = 0; bit < char_cell_width; ++bit)
            out[bit] = (glyph[line] & (0x80 >> bit)) ? colour : EgaColour{0};
    }
    return true;
}

// Glyph pixels exclusive-ored with `colour`, all others unchanged.
bool xor_cell(int row, int column, char ch, EgaColour colour) {
    if (!inside(row, column)) return false;
    const std::uint8_t* glyph = font_8x14[static_cast<unsigned char>(ch)];
    for (int line = 0; line < char_cell_height; ++line) {
        EgaColour* out = &display.pixels[row * char_cell_height + line][column * char_cell_width];
        for (int bit = 0; bit < char_cell_width; ++bit)
            if (glyph[line] & (0x80 >> bit)) out[bit] = static_cast<EgaColour>(out[bit] ^ colour);
    }
    return true;
}

} // namespace

void set_text_colour(EgaColour colour) {
    display.text_colour = colour & 0x0F;
}

void set_text_position(int row, int column) {
    display.text_row = row;
    display.text_column = column;
}

void output_text(const char* text) {
    const bool row_visible = display.text_row >= 1 && display.text_row <= text_rows;
    bool drew = false;
    for (; text && *text && display.text_column < text_columns; ++text, ++display.text_column) {
        if (row_visible && display.text_column >= 1)
            drew |= paint_cell(display.text_row - 1, display.text_column - 1, *text,
                               display.text_colour);
    }
    if (drew) ++display.generation;
}

void set_cursor_cell(int row, int column) {
    display.cursor_row = row;
    display.cursor_column = column;
}

void write_cell_string(int row, int column, int length, EgaColour colour, const char* text) {
    if (row < 0 || row >= text_rows || column >= text_columns || length <= 0) return;
    const long long first = column < 0 ? -static_cast<long long>(column) : 0;
    const long long end =
        std::min<long long>(length, text_columns - static_cast<long long>(column));
    for (long long i = first; i < end; ++i)
        paint_cell(row, static_cast<int>(column + i), text[i], colour & 0x0F);
    if (first < end) ++display.generation;
}

void write_cell_char(char ch, std::uint8_t attribute) {
    const auto colour = static_cast<EgaColour>(attribute & 0x0F);
    const bool drew = (attribute & 0x80)
                          ? xor_cell(display.cursor_row, display.cursor_column, ch, colour)
                          : paint_cell(display.cursor_row, display.cursor_column, ch, colour);
    if (drew) ++display.generation;
}

void beep() {
    ++display.beeps;
    host().beep();
}

} // namespace pixolant
