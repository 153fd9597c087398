#pragma once
// The bottom two text rows: the status line (row 25 from column 46), the prompt
// line (row 24, columns 2 to 41), the name box (row 24 from column 42) and the
// frame segment under it. Every position and fixed text of these rows is here.
// The operations write `display`, `mouse` and `keyboard`: they draw, hide the pointer
// while they do, and read the keys and buttons that answer.

#include <cstddef>
#include <cstdint>

namespace pixolant {

// The cells of the status line, row 25 from column 46 to the frame's corner
// (column 79): every message fits them whole, by its wording, never cut.
inline constexpr std::size_t status_line_width = 34;

inline constexpr int error_colour = 12;
inline constexpr int saved_colour = 10;
inline constexpr int file_name_colour = 9;
inline constexpr int prompt_colour = 15;

// Fixed texts of these rows, also drawn by the fixed screen.
extern const char prompt_line_blanks[41];    // 40 blanks: row 24, column 2, colour 7
extern const char status_border_segment[39]; // row 25, column 42, colour 6
extern const char name_box_upper_line[39];   // row 24, column 42, colour 6
extern const char name_box_lower_line[39];   // row 25, column 42, colour 6

// Under --lenient the frame segment is drawn again first, so that a message
// never stands beside the tail of a longer one: the lenient messages differ
// more in length (" icon directory cut short", " no 16-colour image"), and a
// browser page shows one after another. Without it a message covers only its
// own width, as the fixed texts always did.
// reads: load_rules
void show_status(int colour, const char* message);
void clear_prompt_line();
// A prompt on the prompt line, starting at `column`.
void show_prompt(int column, int colour, const char* text);
// A question on the prompt line (column 4, light red): the line is cleared
// first, so that nothing of a longer prompt it stands over is left beside it.
void show_question(const char* text);
// Asks a Y=Yes or N=No question on the prompt line and waits for Y or N (in
// either case); the prompt line is cleared again after the answer.
char ask_yes_no(const char* question);
void draw_name_box();
void show_name(const char* file_name); // the current name in the name box
// Row 25 from column 42: the frame segment that the first change wipes away
// and that a rebuilt edit screen gets back.
void draw_status_border();

// The text field over the name box, editing `buffer` (36 bytes): its result.
// writes: text_field, and `buffer` when accepted
std::uint8_t enter_in_name_box(char* buffer);
// The same for a browse pattern: * and ? can be typed too.
// writes: text_field, and `buffer` when accepted
std::uint8_t enter_pattern_in_name_box(char* buffer);

} // namespace pixolant
