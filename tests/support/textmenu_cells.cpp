/*
 * Compares one character cell with the font table pixel by pixel, reading the display's pixel
 * array directly.
 */
#include "support/textmenu_cells.h"

#include "platform/display.h"
#include "platform/font.h"

namespace {
constexpr int cell_width = 8;
constexpr int cell_height = 14;
} // namespace

bool cell_shows(int row, int column, std::uint8_t ch, std::uint8_t colour, std::uint8_t xor_mask) {
    for (int dy = 0; dy < cell_height; ++dy) {
        const std::uint8_t bits = font_8x14[ch][dy];
        for (int dx = 0; dx < cell_width; ++dx) {
            const bool set = (bits & (0x80 >> dx)) != 0;
            // The mask covers background pixels too: with colour 7 and mask 15, set pixels must be
            // 8 and clear ones 15.
            const auto expected = static_cast<EgaColour>((set ? colour : 0) ^ xor_mask);
            if (display.pixels[row * cell_height + dy][column * cell_width + dx] != expected) {
                return false;
            }
        }
    }
    return true;
}
