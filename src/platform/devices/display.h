#pragma once
// Emulated EGA/VGA display: a 640 x 350 framebuffer of 16 colours, the graphics
// operations the program draws with, and the character-cell operations of the
// text entry field. Host independent: hosts read `display.pixels` to show it.
// The operations write `display` and nothing else.
#include <cstdint>

namespace pixolant {

// Colour number 0..15 of the default EGA palette (the document layer uses the same alias).
using EgaColour = std::uint8_t;

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 350;
inline constexpr int text_mode = 3;      // mode in force at program start
inline constexpr int graphics_mode = 16; // 640 x 350, 16 colours
inline constexpr int text_rows = 25;
inline constexpr int text_columns = 80;
inline constexpr int char_cell_width = 8;
inline constexpr int char_cell_height = 14;

enum class AdapterKind : std::uint8_t { Ega, Vga, Other };

struct VideoConfig {
    AdapterKind adapter;
    int mode;
};

struct Display {
    EgaColour pixels[screen_height][screen_width];
    AdapterKind adapter;
    bool mode16_works; // false emulates a card on which mode 16 does not take effect
    int mode;
    EgaColour colour; // drawing colour for lines, pixels and fills
    int x, y;         // current graphics position
    EgaColour text_colour;
    int text_row, text_column;     // 1-based, for output_text
    int cursor_row, cursor_column; // 0-based cell cursor
    std::uint32_t beeps;
    std::uint64_t generation; // bumped on every change of the framebuffer
};

extern Display display;

// Back to the power-on state: text mode, screen black, VGA adapter that supports mode 16.
void reset_display(AdapterKind adapter = AdapterKind::Vga, bool mode16_works = true);

VideoConfig get_video_config();
void set_video_mode(int mode);
void restore_video_mode();
void clear_screen();
void set_colour(EgaColour colour);
void move_to(int x, int y);
void line_to(int x, int y);
void flood_fill(int x, int y, EgaColour boundary);
void set_pixel(int x, int y);
EgaColour get_pixel(int x, int y); // 0 off the screen
void set_text_colour(EgaColour colour);
void set_text_position(int row, int column); // row 1..25, column 1..80
void output_text(const char* text);          // code page 437, clipped before column 80

// Character cells: row 0..24, column 0..79.
void set_cursor_cell(int row, int column);
void write_cell_string(int row, int column, int length, EgaColour colour, const char* text);
void write_cell_char(char ch, std::uint8_t attribute); // colour, or colour + 0x80 to XOR
void beep();

} // namespace pixolant
