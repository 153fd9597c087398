// The mode panel: a heading in the gap of frame row 6 and six lines of help below
// it. Every heading has 6 characters and every line 21, so a new panel covers the
// old one; a letter without a panel leaves the old text and only redraws the two
// lines that frame the heading.
#include <string_view>

#include "document/icon.h"
#include "platform/devices/display.h"
#include "screen/screen_layout.h"

namespace pixolant {

namespace {

constexpr int panel_lines = 6;

struct ModePanel {
    const char* letters;
    const char* heading;
    EgaColour colour;
    const char* with_mouse[panel_lines];
    const char* without_mouse[panel_lines];
};

constexpr ModePanel mode_panels[] = {
    {"S",
     "SELECT",
     15,
     {"Select with mouse:   ", " B=Browse all icons  ", "  in a directory     ",
      " C=Create a new icon ", " E=Edit an icon file ", " Q=Quit              "},
     {"Select option:       ", " B=Browse all icons  ", "  in a directory     ",
      " C=Create a new icon ", " E=Edit an icon file ", " Q=Quit              "}},
    {"CEFK",
     " EDIT ",
     10,
     {"Use MOUSE as pointer ", "to select colors and ", "functions, and press ",
      "button to mark pixel ", "LEFT button = color1 ", "RIGHT button = color2"},
     {"CURSOR keys will move", "cursor. Functions are", "as shown for F-keys. ",
      "To mark pixels use:  ", "SPACE/INSERT = color1", "BKSP/DELETE = color2 "}},
    {"B",
     "BROWSE",
     9,
     {"To edit an icon move ", "pointer to that icon ", "press either button, ",
      "or select:           ", "    Continue  or,    ", "    Quit             "},
     {"To edit an icon:     ", " enter E, then the   ", " icon name as shown, ",
      "or select:           ", "  C=Continue  or,    ", "  Q=Quit             "}},
};

constexpr bool panel_texts_fit() {
    for (const ModePanel& panel : mode_panels) {
        if (std::string_view(panel.heading).size() != 6) return false;
        for (int i = 0; i < panel_lines; ++i)
            if (std::string_view(panel.with_mouse[i]).size() != 21 ||
                std::string_view(panel.without_mouse[i]).size() != 21)
                return false;
    }
    return true;
}
static_assert(panel_texts_fit());

const ModePanel* panel_for(char letter) {
    for (const ModePanel& panel : mode_panels)
        if (letter != '\0' &&
            std::string_view(panel.letters).find(letter) != std::string_view::npos)
            return &panel;
    return nullptr;
}

void draw_heading_lines() {
    set_colour(6);
    move_to(499, 69);
    line_to(572, 69);
    move_to(499, 83);
    line_to(572, 83);
}

} // namespace

void show_mode_panel(char letter) {
    if (const ModePanel* panel = panel_for(letter)) {
        const auto& lines = mouse_installed() ? panel->with_mouse : panel->without_mouse;
        print_at(6, 65, panel->colour, panel->heading);
        for (int i = 0; i < panel_lines; ++i) print_at(7 + i, 57, panel->colour, lines[i]);
    }
    draw_heading_lines();
}

} // namespace pixolant
