#pragma once
// Alt+N, the edit mode's key for a file of several 16-colour images (opened
// with --lenient): the next such image of 32 x 32 or 16 x 16, in directory
// order and round, shown with its own edits and undo history. Its code (0,
// then 0x31) reads as neither Y nor N, so it cannot answer a question. For a
// file of one image it does nothing.
// The operations write `display` and `mouse`: the picture is drawn again with
// the pointer hidden.
#include "app/key_effect.h"

namespace pixolant {

// The status line after the pass: " image 2 of 3: 16x16"; no message when
// the key did nothing.
// reads: load_rules
// writes: editor.cursor_column, editor.cursor_row, main_flow.title
KeyEffect next_image_key(Document& document);

} // namespace pixolant
