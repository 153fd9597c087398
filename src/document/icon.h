#pragma once
// The one icon picture and the program-wide editor state, with the small edit
// operations on them. Drawing is elsewhere; this knows nothing of the screen.
#include <cstdint>

using EgaColour = std::uint8_t; // colour number 0..15 (same alias as the display's)

inline constexpr int icon_size = 32;
inline constexpr int icon_pixels = icon_size * icon_size;
inline constexpr int file_name_size = 36; // 35 characters and the terminating zero

struct PaletteVariant;

// One pixel of the picture, and a drawing colour: its colour number in the low
// four bits and its mask bit above them, as the exported PNG numbers its
// palette. 0..15 is an opaque colour. 16 + colour is a masked pixel, which a
// desktop draws as the screen behind the icon exclusive-or the colour: 16
// (over black) shows the screen, 31 (over white) inverts it. Only a run with
// --transparency ever holds a masked value; without it every pixel is 0..15.
using PixelValue = std::uint8_t;
inline constexpr PixelValue mask_bit = 16;
inline constexpr PixelValue screen_ink = mask_bit;        // the screen behind the icon
inline constexpr PixelValue inverse_ink = mask_bit + 15;  // the screen inverted
inline constexpr PixelValue highest_pixel_value = inverse_ink;

constexpr bool is_masked(PixelValue value) {
    return (value & mask_bit) != 0;
}
constexpr EgaColour colour_part(PixelValue value) {
    return static_cast<EgaColour>(value & 0x0Fu);
}
// What a desktop shows of the pixel over `backdrop`.
constexpr EgaColour shown_over(PixelValue value, EgaColour backdrop) {
    return is_masked(value) ? static_cast<EgaColour>((backdrop ^ value) & 0x0Fu) : colour_part(value);
}

// Stored bottom row first, as in the icon file.
struct IconImage {
    PixelValue pixels[icon_pixels];
    friend bool operator==(const IconImage&, const IconImage&) = default;
};

struct EditorState {
    std::int16_t color1;
    std::int16_t color2;
    std::int16_t cursor_column;
    std::int16_t cursor_row;
    std::uint8_t mouse_present; // 0xFF when a mouse driver answered, else 0
    const PaletteVariant* current_variant;
    char FileName[file_name_size];
};

extern IconImage icon_image;
extern EditorState editor;

// The side of the picture being edited: 32, or 16 for a 16 x 16 image of a
// file of several, which stands in the top-left corner of icon_image (its
// other pixels 0). The tools, the grid, the preview and the codecs work on
// this side; the cursor counts its pixels.
extern int picture_side;

// Whether the icon holds changes that no save has written: the one record that
// the edit mode (its "Lose changes?" question and status border), the main flow
// and the question after a host's quit request all read. The first change makes
// it Changed; a save that replaced the file, or the user letting the changes
// go, makes it Unchanged again. It outlives edit_mode, so editing that resumes
// after a failed save still knows the icon unsaved.
enum ChangeState : std::int8_t { Changed = 0, Unchanged = 1 };
extern ChangeState change_state;

// The mouse-present flag as every mode tests it.
inline bool mouse_installed() {
    return editor.mouse_present == 0xFF;
}

// Program start values: a black picture, both colours 0, cursor (0, 0), no mouse,
// variant A, no file name and no file it came from, nothing unsaved, no undo
// history, mirror drawing off.
// writes: icon_image, editor, icon_origin, whole_icon_file, change_state, mirror_mode,
//         undo_history, picture_side, parked_images
void reset_document_state();

int pixel_index(int x, int y);
// writes: icon_image
void mark_pixel(int x, int y, PixelValue value);
PixelValue pixel_at(int x, int y);
// The next colour; an ink (a masked value) goes on from colour 0.
EgaColour advance_colour(PixelValue colour);
