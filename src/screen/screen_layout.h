#pragma once
// The fixed editor screen: frame, title box, help list, palette column, grey
// boxes and grid lines; the mode panel; the screen check after file operations.

// Row 1..25, column 1..80; the one way texts reach the graphics screen.
void print_at(int row, int column, int colour, const char* text);

int set_up_screen();              // 16 when the screen is ready, 0 when the display is unsuitable
void show_mode_panel(char letter);
int recover_screen();             // 1 when the screen had to be rebuilt

// Fixed texts other parts print.
extern const char prompt_line_blanks[41];    // 40 blanks: row 24, column 2, colour 7
extern const char status_border_segment[39]; // row 25, column 42, colour 6
extern const char name_box_upper_line[39];   // row 24, column 42, colour 6
extern const char name_box_lower_line[39];   // row 25, column 42, colour 6
