// Draws a test card on the emulated display and writes it as a PNG:
//
//   display_demo [OUT.png]      (default display_demo.png)
//
// The card shows all 256 code page 437 characters in a 16 x 16 table, joined
// double- and single-line boxes built the way the fixed screen builds its
// frame, a fan of lines in every direction, filled outlines and the palette.
#include <cmath>
#include <cstdio>

#include "platform/devices/display.h"
#include "platform/hosts/headless_host.h"

using namespace pixolant;

namespace {

// Colour and position are set first because output_text() is given neither. Rows and columns count
// from 1 here, but from 0 in the cell functions.
void print(int row, int column, EgaColour colour, const char* text) {
    set_text_colour(colour);
    set_text_position(row, column);
    output_text(text);
}

void character_table() {
    print(2, 5, 7, "0123456789ABCDEF");
    print(3, 4, 6, "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    // Each row holds the 16 codes that share a high digit, in columns 5 to 20 between frame bars
    // at 4 and 21. Code 0xA3 thus stands in the row labelled A_, under the 3.
    for (int high = 0; high < 16; ++high) {
        char label[3] = {"0123456789ABCDEF"[high], '_', '\0'};
        print(4 + high, 1, 7, label);
        print(4 + high, 4, 6, "\xBA");
        char codes[17];
        for (int low = 0; low < 16; ++low) codes[low] = static_cast<char>(high * 16 + low);
        codes[16] = '\0';
        // Code 0 ends a text, so the first row goes through the cell writes.
        if (high == 0)
            write_cell_string(3, 4, 16, 15, codes);
        else
            print(4 + high, 5, 15, codes);
        print(4 + high, 21, 6, "\xBA");
    }
    print(20, 4, 6, "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
}

void joined_boxes() {
    // Each of the seven strings comes to 27 cells, which keeps the junctions above one another; a
    // change in one row must keep that width. A hex digit straight after an escape would be read
    // as part of it, so the text "ab" needs the space before it.
    const char* frame[] = {
        "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
        "\xCD"
        "\xCD\xCD\xCD\xBB",
        "\xBA        \xCC\xCD\xCD\xCD\xB9            \xBA",
        "\xBA        \xBA   \xCC\xCD\xCD\xCD\xCD\xB5 ab \xC6\xCD\xCD\xB9",
        "\xBA        \xBA   \xBA            \xBA",
        "\xCC\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
        "\xCD"
        "\xCD\xCD\xCD\xB9",
        "\xBA        \xBA                \xBA",
        "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
        "\xCD"
        "\xCD\xCD\xCD\xBC",
    };
    // Three boxes side by side: single lines, double horizontals with single sides, and single
    // horizontals with double sides.
    const char* single[] = {
        "\xDA\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xBF  \xD5\xCD\xCD\xD1\xCD\xCD\xB8  "
        "\xD6\xC4\xC4\xD2\xC4\xC4\xB7",
        "\xB3   \xB3   \xB3  \xB3  \xB3  \xB3  \xBA  \xBA  \xBA",
        "\xC3\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xB4  \xC6\xCD\xCD\xD8\xCD\xCD\xB5  "
        "\xC7\xC4\xC4\xD7\xC4\xC4\xB6",
        "\xC0\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xD9  \xD4\xCD\xCD\xCF\xCD\xCD\xBE  "
        "\xD3\xC4\xC4\xD0\xC4\xC4\xBD",
    };
    for (int i = 0; i < 7; ++i) print(3 + i, 25, 6, frame[i]);
    for (int i = 0; i < 4; ++i) print(12 + i, 25, 7, single[i]);
    print(17, 25, 15, "\xB0\xB0\xB1\xB1\xB2\xB2\xDB\xDB\xDC\xDC\xDF\xDF\xDD\xDE");
}

void line_fan() {
    const int centre_x = 530, centre_y = 250;
    for (int i = 0; i < 64; ++i) {
        // 64 spokes lie 5.625 degrees apart. Spoke 16 ends at (530, 345), still within the 350
        // rows of the screen. The colours run from 1 to 15 and start again, leaving out 0, which
        // would not show on black.
        const double angle = i * (2 * M_PI / 64);
        set_colour(static_cast<EgaColour>(1 + i % 15));
        move_to(centre_x, centre_y);
        line_to(centre_x + static_cast<int>(std::lround(95 * std::cos(angle))),
                centre_y + static_cast<int>(std::lround(95 * std::sin(angle))));
    }
}

void outline(int left, int top, int right, int bottom) {
    move_to(left, top);
    line_to(right, top);
    line_to(right, bottom);
    line_to(left, bottom);
    line_to(left, top);
}

void fills() {
    set_colour(7);
    outline(240, 250, 400, 330);
    outline(280, 270, 360, 310);
    set_colour(4);
    // The last argument is the outline's colour, at which the fill stops. The first seed lies
    // between the two rectangles and colours the ring, the second lies inside the inner one.
    flood_fill(250, 260, 7);
    set_colour(2);
    flood_fill(320, 290, 7);

    set_colour(7);
    outline(495, 20, 521, 170);
    flood_fill(500, 24, 7);
    // Swatches are 8 pixel rows high and start 9 apart, so one row of the panel stays between
    // them; the last spans rows 159 to 166. Each is bounded by its own colour, and number 7 merges
    // with the panel.
    for (int k = 0; k < 16; ++k) {
        set_colour(static_cast<EgaColour>(k));
        outline(500, 24 + 9 * k, 516, 31 + 9 * k);
        flood_fill(501, 25 + 9 * k, static_cast<EgaColour>(k));
    }
}

void block_cursor() {
    write_cell_string(22, 24, 10, 10, "cursor:   ");
    // "cursor:" takes cells 24 to 30, so the block stands on the second of the three blanks after
    // it.
    set_cursor_cell(22, 32);
    write_cell_char(static_cast<char>(219), 0x8F);
}

} // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "display_demo.png";
    reset_display();
    set_video_mode(graphics_mode);
    character_table();
    joined_boxes();
    line_fan();
    // Has to follow the fan: spoke 46, for one, ends at (511, 157), inside the palette panel, and
    // would otherwise be drawn across it.
    fills();
    // Comes after the fills because its ten cells span x 192 to 271, and the large rectangle's
    // left edge at x 240 would cut through the text.
    block_cursor();
    if (!write_screenshot(path)) {
        std::fprintf(stderr, "display_demo: cannot write %s\n", path);
        return 1;
    }
    return 0;
}
