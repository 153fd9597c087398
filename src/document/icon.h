#pragma once
// The one icon picture and the program-wide editor state, with the small edit
// operations on them. Drawing is elsewhere; this knows nothing of the screen.
#include <cstdint>

using EgaColour = std::uint8_t; // colour number 0..15 (same alias as the display's)

inline constexpr int icon_size = 32;
inline constexpr int icon_pixels = icon_size * icon_size;
inline constexpr int file_name_size = 36; // 35 characters and the terminating zero

struct PaletteVariant;

// Stored bottom row first, as in the icon file.
struct IconImage {
    EgaColour pixels[icon_pixels];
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
// writes: icon_image, editor, icon_origin, change_state, mirror_mode, the undo history
void reset_document_state();

int pixel_index(int x, int y);
// writes: icon_image
void mark_pixel(int x, int y, EgaColour colour);
EgaColour pixel_at(int x, int y);
EgaColour advance_colour(EgaColour colour);
