#pragma once
// The edit mode's tools on keys beyond those of its help list: undo and redo,
// the fill, the colour pick, the moves of the whole picture and the mirror
// drawing toggle, all on codes that the function keys leave without effect.
// The key table (app/key_table.h) binds the handlers below to their keys.
// The operations write `display` and `mouse`: they draw, and hide the pointer while
// they do.
#include "app/key_effect.h"
#include "document/icon.h"

// True when the cursor is on a cell of the picture, not beside it.
bool cursor_in_grid();

// Ctrl+Z / Alt+Backspace and Ctrl+Y; the bell when there is nothing to take
// back or do again.
// writes: icon_image, undo_history
KeyEffect undo_key();
KeyEffect redo_key();
// Alt+F, Ctrl+arrows, Alt+H, Alt+V, Alt+R: the picture changed.
// writes: icon_image
KeyEffect fill_key();
KeyEffect roll_left_key();
KeyEffect roll_right_key();
KeyEffect roll_up_key();
KeyEffect roll_down_key();
KeyEffect flip_left_right_key();
KeyEffect flip_top_bottom_key();
KeyEffect rotate_clockwise_key();
// Alt+7 and Alt+8: color1 or color2 becomes the colour of the cursor's cell.
// writes: editor.color1, editor.color2
KeyEffect pick_color1_key();
KeyEffect pick_color2_key();
// Alt+M: the next mirror drawing mode, named on the status line.
// writes: mirror_mode
KeyEffect mirror_mode_key();

// A paint of the cell by key or button, and of its mirror images while mirror
// drawing is on.
// writes: icon_image
void paint_mirrored(int column, int row, PixelValue colour);
// The mirror lines again, after the grid lines or the cursor lines were drawn.
void show_mirror_lines();
