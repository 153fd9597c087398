/*
 * Recognises printed text by comparing 8 by 14 pixel cells of the display with the font's glyphs,
 * trying character codes 32 to 126 in rising order and taking the first that fits.
 */
#include "support/browser_screen_text.h"

#include "platform/font.h"

namespace {

bool cell_shows(int row, int column, unsigned char character, EgaColour colour) {
    // Row 2, column 3 starts at pixel row 14, pixel column 16.
    int top = 14 * (row - 1);
    int left = 8 * (column - 1);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 8; ++x) {
            // Bit 7 is the leftmost pixel: x = 0 tests 0x80, x = 7 tests 0x01.
            bool lit = (font_8x14[character][y] & (0x80 >> x)) != 0;
            if (display.pixels[top + y][left + x] != (lit ? colour : 0)) return false;
        }
    return true;
}

} // namespace

std::string screen_text(int row, int column, int length, EgaColour colour) {
    std::string text;
    for (int n = 0; n < length; ++n) {
        char found = '#';
        for (int character = 32; character < 127; ++character)
            if (cell_shows(row, column + n, static_cast<unsigned char>(character), colour)) {
                found = static_cast<char>(character);
                break;
            }
        text += found;
    }
    return text;
}
