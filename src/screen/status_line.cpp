// The status and prompt lines and the name box: texts blank-filled to their
// width, so each new one covers the old.
#include "screen/status_line.h"

#include "document/icon_format.h"
#include "screen/screen_layout.h"
#include "platform/devices/keyboard.h"
#include "platform/dos_files/upper_case.h"
#include "screen/text_field.h"

namespace pixolant {

// Prints fixed texts and messages on the bottom two screen rows and hands name entry to the text
// field. Row 24 is split between the prompt part, columns 2 to 41, and the name box, columns 42 to
// 79, so clearing a prompt leaves the name alone. On row 25 status messages are printed from
// column 46 over the box's lower edge. A question holds the prompt part until Y or N arrives, then
// clears it.
const char prompt_line_blanks[41] = "                                        ";
const char status_border_segment[39] = "\xCA"
                                       "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                       "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                       "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                       "\xBC";
const char name_box_upper_line[39] = "\xBA                                    \xBA";
const char name_box_lower_line[39] = "\xCA"
                                     "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                     "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                     "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                     "\xBC";

namespace {

constexpr int status_row = 25;
constexpr int status_column = 46;
constexpr int prompt_row = 24;
constexpr int prompt_first_column = 2;
constexpr int name_box_column = 42;
constexpr int frame_colour = 6;
constexpr int blank_colour = 7;
// The text field counts rows and columns from 0.
constexpr int name_field_row = prompt_row - 1;
// Column 42 counted from 0 is column 43 for print_at: the first cell inside the box, where
// show_name starts too.
constexpr int name_field_first_column = name_box_column;
// The 34 characters of the field fill columns 42 to 75, so 76 is the cell just behind a full field
// and the cursor's last stop.
constexpr int name_field_last_column = 76;

// Questions stand where the file name prompts begin.
constexpr int question_column = 4;

} // namespace

void show_status(int colour, const char* message) {
    // The segment spans the message's cells as well, so drawn after the message it would cover it.
    if (load_rules.lenient) draw_status_border();
    print_at(status_row, status_column, colour, message);
}

void clear_prompt_line() {
    print_at(prompt_row, prompt_first_column, blank_colour, prompt_line_blanks);
}

void show_prompt(int column, int colour, const char* text) {
    print_at(prompt_row, column, colour, text);
}

void show_question(const char* text) {
    clear_prompt_line();
    print_at(prompt_row, question_column, error_colour, text);
}

char ask_yes_no(const char* question) {
    show_question(question);
    // Zero is neither answer, so at least one key is read.
    int answer = 0;
    while (answer != 'Y' && answer != 'N') answer = upper_case(read_key());
    clear_prompt_line();
    return static_cast<char>(answer);
}

void draw_name_box() {
    print_at(prompt_row, name_box_column, frame_colour, name_box_upper_line);
    print_at(status_row, name_box_column, frame_colour, name_box_lower_line);
}

void show_name(const char* file_name) {
    // Covers only the cells the name itself fills; draw_name_box blanks the inside when a longer
    // name stood there.
    print_at(prompt_row, name_box_column + 1, file_name_colour, file_name);
}

void draw_status_border() {
    print_at(status_row, name_box_column, frame_colour, status_border_segment);
}

std::uint8_t enter_in_name_box(char* buffer) {
    return enter_text(buffer, 2, name_field_row, name_field_first_column, name_field_last_column);
}

std::uint8_t enter_pattern_in_name_box(char* buffer) {
    return enter_pattern(buffer, 2, name_field_row, name_field_first_column, name_field_last_column);
}

} // namespace pixolant
