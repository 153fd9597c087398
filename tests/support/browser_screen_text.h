#pragma once
// Reads text back from the emulated screen by matching character cells
// against the font, for checking what the program printed.
#include <string>

#include "platform/display.h"

// The characters in `length` cells from text row `row`, column `column` (both
// from 1, as print_at counts them), drawn in `colour` on black; '#' marks a
// cell that holds no character in that colour.
std::string screen_text(int row, int column, int length, EgaColour colour);
