#pragma once
// Alt+N, the edit mode's key for a file of several 16-colour images (opened
// with --lenient): the next such image of 32 x 32 or 16 x 16, in directory
// order and round, shown with its own edits and undo history. Its code (0,
// then 0x31) reads as neither Y nor N, so it cannot answer a question. For a
// file of one image it does nothing.
// The operations write `display` and `mouse`: the picture is drawn again with
// the pointer hidden.

// The status line after the pass: " image 2 of 3: 16x16", or why the image
// stays; null when the key did nothing.
#include "document/document.h"

struct ImageKeyMessage {
    int colour;
    const char* text;
};

// reads: load_rules
// writes: editor.cursor_column, editor.cursor_row, main_flow.title
ImageKeyMessage step_image(Document& document);
