// The fixed screen, drawn once at start and again whenever the marker pixel shows
// that something wiped it. Later steps draw over earlier ones: the grey boxes are
// flooded over the frame's blanks, the palette boxes over the grey, the labels
// over the boxes. The marker pixel is drawn last, so a half-drawn screen never
// passes for a whole one.
#include "screen/screen_layout.h"

#include <string_view>

#include "platform/devices/display.h"
#include "screen/grid.h"
#include "screen/screen_frame.h"

namespace pixolant {

namespace {

constexpr EgaColour frame_colour = 6;
constexpr EgaColour marker_colour = 8;
constexpr int marker_x = 628;
constexpr int marker_y = 6;

constexpr const char* title_name = "   P I X O L A N T    ";
constexpr const char* title_line = "Pixolant              ";
constexpr const char* credit_line = "(c) 2026   ";
constexpr const char* notice_line = "MIT licence, free     ";
constexpr const char* version_text = "V:0.9 ";
static_assert(std::string_view(title_name).size() == 22);
static_assert(std::string_view(title_line).size() == 22);
static_assert(std::string_view(credit_line).size() == 11);
static_assert(std::string_view(notice_line).size() == 22);
static_assert(std::string_view(version_text).size() == 6);

constexpr int help_first_row = 14;
constexpr const char* help_lines[] = {
    "F2  = load a new file     EDIT KEYS", "F3  = save overwrite existing file",
    "F4  = save as ....                ",  "F5  = change all color1 to color2 ",
    "F6  = change all color2 to color1 ",  "F7  = advance color1 to next color",
    "F8  = advance color2 to next color",  "F9  = flood with color1           ",
    "F10 = quit              ESC = quit",
};

struct Corners {
    int left, top, right, bottom;
};

struct GreyBox {
    Corners corners;
    int seed_x, seed_y;
};

constexpr GreyBox grey_boxes[] = {
    {{335, 22, 361, 172}, 340, 26},   // palette column
    {{367, 8, 433, 60}, 384, 38},     // color1 box
    {{367, 64, 433, 116}, 384, 94},   // color2 box
    {{367, 120, 433, 172}, 384, 130}, // icon box
};

void draw_line(int x0, int y0, int x1, int y1) {
    move_to(x0, y0);
    line_to(x1, y1);
}


bool display_usable() {
    const AdapterKind adapter = get_video_config().adapter;
    if (adapter != AdapterKind::Ega && adapter != AdapterKind::Vga) return false;
    set_video_mode(graphics_mode);
    return get_video_config().mode == graphics_mode;
}

void draw_frame() {
    int row = 1;
    for (const FrameRow& line : screen_frame) print_at(row++, 1, frame_colour, line.data());
}

void draw_title_box() {
    print_at(2, 57, 14, title_name);
    print_at(3, 57, 14, title_line);
    print_at(5, 57, 12, notice_line);
    print_at(4, 57, 12, credit_line);
    print_at(4, 72, 14, version_text);
}

void draw_help_list() {
    int row = help_first_row;
    for (const char* line : help_lines) print_at(row++, 43, 10, line);
}

void draw_grey_boxes() {
    set_colour(box_colour);
    for (const GreyBox& box : grey_boxes) {
        draw_outline(box.corners.left, box.corners.top, box.corners.right, box.corners.bottom);
        flood_fill(box.seed_x, box.seed_y, box_colour);
    }
}

void draw_palette() {
    for (int k = 0; k < 16; ++k) {
        const auto colour = static_cast<EgaColour>(k);
        set_colour(colour);
        draw_outline(340, 26 + 9 * k, 356, 33 + 9 * k);
        flood_fill(341, 27 + 9 * k, colour);
    }
}

void draw_labels() {
    print_at(2, 48, box_colour, "color1");
    print_at(6, 48, box_colour, "color2");
    print_at(11, 49, box_colour, "icon");
}

// Boxes each key name of the help list, and sets "EDIT KEYS" apart from the keys.
void draw_ruling_lines() {
    set_colour(frame_colour);
    for (int k = 0; k < 10; ++k) draw_line(335, 181 + 14 * k, 361, 181 + 14 * k);
    line_to(361, 181);
    draw_line(362, 181, 362, 307);
    draw_line(532, 195, 532, 176);
    draw_line(533, 176, 533, 195);
    line_to(627, 195);
}

} // namespace

void print_at(int row, int column, int colour, const char* text) {
    set_text_colour(static_cast<EgaColour>(colour));
    set_text_position(row, column);
    output_text(text);
}

int set_up_screen() {
    if (!display_usable()) return 0;
    clear_screen();
    draw_frame();
    draw_title_box();
    draw_help_list();
    draw_grid_lines();
    draw_grey_boxes();
    draw_palette();
    draw_labels();
    draw_ruling_lines();
    set_colour(marker_colour);
    set_pixel(marker_x, marker_y);
    return graphics_mode;
}

int recover_screen() {
    if (get_pixel(marker_x, marker_y) == marker_colour) return 0;
    set_up_screen();
    draw_colour_indicator(static_cast<EgaColour>(editor.color2), 2);
    return 1;
}

} // namespace pixolant
