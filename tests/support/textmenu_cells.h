#pragma once
// Checks of single character cells against the font, independent of how the
// display draws them: a cell shows `ch` in `colour` on black, every pixel
// XORed with `xor_mask` where the block cursor lies on it.
#include <cstdint>

// Row 0..24, column 0..79 as the character-cell operations count them.
bool cell_shows(int row, int column, std::uint8_t ch, std::uint8_t colour,
                std::uint8_t xor_mask = 0);
