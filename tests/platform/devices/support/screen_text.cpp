/*
 * Recognises characters by comparing the pixels of a text cell with the glyphs of font_8x14. Whole
 * strings are checked or read cell by cell through character_shows, and the forms without a screen
 * argument pass it a view of the live framebuffer, not a copy.
 */
#include "support/screen_text.h"

#include "platform/devices/font.h"

using namespace pixolant;

namespace {

constexpr std::size_t screen_size = std::size_t{screen_width} * screen_height;

char character_in_cell(int row, int column, std::uint8_t colour, int glyph_rows) {
    // Printable ASCII is tried first, so a glyph that a code from 0x80 up shares with it reads as
    // the ASCII character.
    for (int ch = 0x20; ch < 0x7F; ++ch)
        if (character_shows(live_screen(), row, column, static_cast<std::uint8_t>(ch), colour, 0,
                            glyph_rows))
            return static_cast<char>(ch);
    for (int ch = 0x80; ch < 0x100; ++ch)
        if (character_shows(live_screen(), row, column, static_cast<std::uint8_t>(ch), colour, 0,
                            glyph_rows))
            return static_cast<char>(ch);
    return '?';
}

} // namespace

ScreenPixels live_screen() {
    return {&display.pixels[0][0], screen_size};
}

bool character_shows(ScreenPixels screen, int row, int column, std::uint8_t ch, std::uint8_t colour,
                     std::uint8_t xor_mask, int glyph_rows) {
    // The span does not check its index, so the size and the cell are checked before any pixel is
    // read.
    if (screen.size() != screen_size || row < 1 || row > text_rows || column < 1 ||
        column > text_columns)
        return false;
    const int top = (row - 1) * char_cell_height;
    const int left = (column - 1) * char_cell_width;
    for (int dy = 0; dy < glyph_rows; ++dy) {
        const std::uint8_t bits = font_8x14[ch][dy];
        for (int dx = 0; dx < char_cell_width; ++dx) {
            // Bit 7 is the leftmost pixel: bits 0xC0 set dx 0 and 1.
            const bool set = (bits & (0x80 >> dx)) != 0;
            // The mask changes the background too: colour 7 with mask 15 expects 8 on the glyph
            // and 15 around it.
            const auto expected = static_cast<std::uint8_t>((set ? colour : 0) ^ xor_mask);
            const std::size_t at = std::size_t(top + dy) * screen_width + std::size_t(left + dx);
            if (screen[at] != expected) return false;
        }
    }
    return true;
}

bool character_shows(int row, int column, std::uint8_t ch, std::uint8_t colour,
                     std::uint8_t xor_mask) {
    return character_shows(live_screen(), row, column, ch, colour, xor_mask);
}

bool text_shows(ScreenPixels screen, int row, int column, int colour, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!character_shows(screen, row, column + static_cast<int>(i),
                             static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(colour)))
            return false;
    // The loop checks nothing for an empty text, so the screen size is tested here.
    return !text.empty() || screen.size() == screen_size;
}

bool text_shows(int row, int column, int colour, const std::string& text) {
    return text_shows(live_screen(), row, column, colour, text);
}

std::string text_at(int row, int column, int length, std::uint8_t colour, int glyph_rows) {
    std::string text;
    for (int i = 0; i < length; ++i) text += character_in_cell(row, column + i, colour, glyph_rows);
    return text;
}
