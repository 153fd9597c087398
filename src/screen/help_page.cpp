// The page saves the pixels and the text and drawing state it paints over and
// puts them back, so that closing it leaves the screen byte for byte as before.
#include "screen/help_page.h"

#include <cstring>

#include "document/icon.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "screen/screen_layout.h"

namespace pixolant {

namespace {

constexpr int first_row = 2;
constexpr int last_row = 22;
constexpr int first_column = 2;
constexpr int last_column = 41;
// Text rows and columns count from 1 and pixels from 0, hence the - 1; width and height include
// both end cells, giving 40 columns by 21 rows.
constexpr int left = (first_column - 1) * char_cell_width;
constexpr int top = (first_row - 1) * char_cell_height;
constexpr int width = (last_column - first_column + 1) * char_cell_width;
constexpr int height = (last_row - first_row + 1) * char_cell_height;
constexpr int heading_colour = 14;
constexpr int line_colour = 10;
constexpr int footer_colour = 15;

// There is a single copy of this, so a second page must not open while one is shown: its save
// would overwrite the pixels that the first has to give back.
struct SavedArea {
    EgaColour pixels[height][width];
    EgaColour colour, text_colour;
    int x, y, text_row, text_column;
    bool shown;
};
SavedArea saved; // while the page is shown

// Must run with the pointer hidden and before the first print_line, or the pointer's image or the
// page's own text would be saved as background.
void save_area() {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) saved.pixels[y][x] = get_pixel(left + x, top + y);
    saved.colour = display.colour;
    saved.text_colour = display.text_colour;
    saved.x = display.x;
    saved.y = display.y;
    saved.text_row = display.text_row;
    saved.text_column = display.text_column;
    saved.shown = true;
}

void restore_area() {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            set_colour(saved.pixels[y][x]);
            set_pixel(left + x, top + y);
        }
    // Comes after the pixel loop, which changes the drawing colour for every pixel it writes.
    set_colour(saved.colour);
    move_to(saved.x, saved.y);
    set_text_colour(saved.text_colour);
    set_text_position(saved.text_row, saved.text_column);
    saved.shown = false;
}

// Blank-filled to the page's width, so each line covers the area behind it.
void print_line(int row, int colour, const char* text) {
    // 40 columns and the terminating zero make 41 characters.
    char line[last_column - first_column + 2];
    std::memset(line, ' ', sizeof line - 1);
    line[sizeof line - 1] = '\0';
    const std::size_t length = std::strlen(text);
    // Starting at line + 1 keeps a blank column at the left, and the limit of 38 keeps one at the
    // right. A text of 3 characters is followed by 37 blanks, the margin included; one of 50 is
    // cut to 38.
    std::memcpy(line + 1, text, length < help_page_width ? length : help_page_width);
    print_at(row, first_column, colour, line);
}

} // namespace

// Without a mouse this simply blocks on the keyboard; with one it polls buttons and keys in turn.
// The key is read and the button's release awaited so that neither is left over for the caller to
// act on.
void wait_for_key_or_click() {
    if (!mouse_installed()) {
        read_key_code();
        return;
    }
    for (;;) {
        if (read_pointer().buttons != 0) {
            wait_for_buttons_up();
            return;
        }
        if (key_available()) {
            read_key_code();
            return;
        }
    }
}

bool help_page_shown() {
    return saved.shown;
}

void show_help_page(const char* heading, const char* const* lines, int count, const char* footer) {
    const bool pointer_shown = mouse_installed() && pointer_visible();
    if (pointer_shown) hide_pointer();
    save_area();
    print_line(first_row, heading_colour, heading);
    for (int row = first_row + 1; row < last_row; ++row) {
        const int index = row - first_row - 1;
        print_line(row, line_colour, index < count ? lines[index] : "");
    }
    print_line(last_row, footer_colour, footer);
    if (pointer_shown) show_pointer();
    const bool welcome = welcome_drops(false);
    // Closed also when the wait ends by a quit request or the end of input.
    struct Closing {
        bool pointer_shown, welcome;
        // Puts the earlier drop setting back, then hides the pointer before the pixels return,
        // since they would otherwise be written over its image.
        ~Closing() {
            welcome_drops(welcome);
            if (pointer_shown) hide_pointer();
            restore_area();
            if (pointer_shown) show_pointer();
        }
    } closing{pointer_shown, welcome};
    wait_for_key_or_click();
}

} // namespace pixolant
