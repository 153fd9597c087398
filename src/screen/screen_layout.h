#pragma once

#include "platform/devices/display.h"

namespace pixolant {
// The fixed editor screen: frame, title box, help list, palette column, grey
// boxes and grid lines; the mode panel; the screen check after file operations.
// The operations write `display` and `mouse`: they draw, and hide the pointer while
// they do.

// The grey of the boxes beside the grid (the colour indicators', the preview's).
inline constexpr EgaColour box_colour = 7;

// Row 1..25, column 1..80; the one way texts reach the graphics screen.
void print_at(int row, int column, int colour, const char* text);

int set_up_screen();              // 16 when the screen is ready, 0 when the display is unsuitable
void show_mode_panel(char letter);
int recover_screen();             // 1 when the screen had to be rebuilt

} // namespace pixolant
