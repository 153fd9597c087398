#pragma once
// The edit mode's keys beyond those of its help list: undo and redo, the fill,
// the colour pick, the moves of the whole picture and the mirror drawing
// toggle, all on codes that the function keys leave without effect.
// The operations write `display` and `mouse`: they draw, and hide the pointer while
// they do.
#include "document/document.h"
#include "document/icon.h"

// True when the cursor is on a cell of the picture, not beside it.
bool cursor_in_grid(int side);
// Ctrl+Z and Ctrl+Y, which come as characters; true when the picture changed.
bool take_tool_character(DocumentImage& image, int character);
// A key code that followed a 0 (the ink keys of ink_keys.h included); true
// when the picture changed.
// writes: editor.color1, editor.color2, mirror_mode, ink_keys, preview_backdrop
bool take_tool_key(DocumentImage& image, int code);
// A paint of the cell by key or button, and of its mirror images while mirror
// drawing is on.
void paint_mirrored(IconImage& picture, int column, int row, PixelValue colour);
// The mirror lines again, after the grid lines or the cursor lines were drawn.
void show_mirror_lines(int side);
