#pragma once
// Alt+N, the edit mode's key for a file of several 16-colour images (opened
// with --lenient): the next such image of 32 x 32 or 16 x 16, in directory
// order and round, shown with its own edits and undo history. Its code (0,
// then 0x31) reads as neither Y nor N, so it cannot answer a question. For a
// file of one image it does nothing.
// The operations write `display` and `mouse`: the picture is drawn again with
// the pointer hidden.
#include "app/key_effect.h"

// The status line after the pass: " image 2 of 3: 16x16", or why the image
// stays; no message when the key did nothing.
// reads: load_rules
// writes: parked_images, icon_image, picture_side, undo_history, change_state, whole_icon_file,
//         editor.current_variant, editor.cursor_column, editor.cursor_row, own_colour_order,
//         main_flow.title
KeyEffect next_image_key();
