#pragma once
// The edit mode's tools on keys beyond those of its help list: undo and redo,
// the fill, the colour pick, the moves of the whole picture and the mirror
// drawing toggle, all on codes that the function keys leave without effect.
// The key table (app/key_table.h) binds the handlers below to their keys.
// The operations write `display` and `mouse`: they draw, and hide the pointer while
// they do.
#include "app/key_effect.h"
#include "document/icon.h"

namespace pixolant {

// True when the cursor is on a pixel of a picture of `side`, not beside it.
bool cursor_in_grid(int side);

// Ctrl+Z / Alt+Backspace and Ctrl+Y; the bell when there is nothing to take
// back or do again.
KeyEffect undo_key(Document& document);
KeyEffect redo_key(Document& document);
// Alt+F, Ctrl+arrows, Alt+H, Alt+V, Alt+R: the picture changed.
KeyEffect fill_key(Document& document);
KeyEffect roll_left_key(Document& document);
KeyEffect roll_right_key(Document& document);
KeyEffect roll_up_key(Document& document);
KeyEffect roll_down_key(Document& document);
KeyEffect flip_left_right_key(Document& document);
KeyEffect flip_top_bottom_key(Document& document);
KeyEffect rotate_clockwise_key(Document& document);
// Alt+7 and Alt+8: color1 or color2 becomes the colour of the cursor's cell.
// writes: editor.color1, editor.color2
KeyEffect pick_color1_key(Document& document);
KeyEffect pick_color2_key(Document& document);
// Alt+M: the next mirror drawing mode, named on the status line.
// writes: mirror_mode
KeyEffect mirror_mode_key(Document& document);

// A paint of the cell by key or button, and of its mirror images while mirror
// drawing is on.
void paint_mirrored(IconImage& picture, int column, int row, PixelValue colour);
// The mirror lines again, after the grid lines or the cursor lines were drawn.
void show_mirror_lines(int side);

} // namespace pixolant
