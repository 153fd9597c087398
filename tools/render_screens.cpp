// Renders the start screen and an edit screen with a painted icon to PNG files,
// for the documentation: render_screens DIRECTORY writes start-screen.png and
// edit-screen.png there. Drawn through the program's own screen operations on
// the emulated display, so the pictures show exactly what the editor shows.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/icon.h"
#include "platform/devices/display.h"
#include "platform/hosts/headless_host.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"

using namespace pixolant;

namespace {

bool start_screen() {
    if (set_up_screen() != graphics_mode) return false;
    show_mode_panel('S');
    return true;
}

// A sunset: sky bands, a sun, the sea with its reflection.
EgaColour sunset_pixel(int x, int y) {
    const int dx = x - 16;
    const int dy = y - 19;
    if (y < 20 && dx * dx + dy * dy <= 64) return 14;
    if (y < 20) {
        constexpr EgaColour sky[] = {1, 1, 5, 5, 13, 13, 4, 4, 12, 12};
        return sky[y / 2];
    }
    if (y == 20) return 15;
    const bool reflection = dx >= -6 + (y - 20) / 2 && dx <= 6 - (y - 20) / 2 && (y % 2 == 0);
    if (reflection) return 14;
    return y < 26 ? 9 : (y < 29 ? 1 : 3);
}

bool edit_screen() {
    if (set_up_screen() != graphics_mode) return false;
    show_mode_panel('E');
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x) paint_cell(icon_size, x, y, 0, sunset_pixel(x, y));
    editor.color1 = 14;
    editor.color2 = 1;
    draw_colour_indicator(14, 1);
    draw_colour_indicator(1, 2);
    print_at(24, 43, 9, "SUNSET.ICO");
    return true;
}

bool render(bool (*draw)(), const std::string& path) {
    reset_display();
    reset_mouse();
    reset_editor_state();
    editor.mouse_present = detect_mouse();
    if (!draw() || !write_screenshot(path.c_str())) {
        std::fprintf(stderr, "render_screens: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_screens DIRECTORY\n");
        return EXIT_FAILURE;
    }
    const std::string directory = argv[1];
    const bool rendered = render(start_screen, directory + "/start-screen.png") &&
                          render(edit_screen, directory + "/edit-screen.png");
    return rendered ? EXIT_SUCCESS : EXIT_FAILURE;
}
