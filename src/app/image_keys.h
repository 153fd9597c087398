#pragma once
// Alt+N, the edit mode's key for a file of several images (opened with
// --lenient): the next image in directory order and round, an editable one
// with its own edits and undo history, any other as a view. Its code (0,
// then 0x31) reads as neither Y nor N, so it cannot answer a question. For a
// file of one image it does nothing.
// The operations write `display` and `mouse`: the picture is drawn again with
// the pointer hidden.
#include <string>

#include "app/key_effect.h"

namespace pixolant {

// The status line after the pass: " image 2 of 3: 16x16", " image 5 of 9:
// 32x32 32-bit, view"; no message when the key did nothing.
// reads: load_rules
// writes: editor.cursor_column, editor.cursor_row, main_flow.title
KeyEffect next_image_key(Document& document);

// Draws the image now shown whole, as a load draws it, color1 kept.
// reads: load_rules
// writes: main_flow.title
void show_stepped_image(const Document& document);

// The status line's colour for them, as the mirror messages'.
inline constexpr int image_message_colour = 11;

// The status line's words for the image shown.
std::string shown_image_text(const Document& document);

} // namespace pixolant
