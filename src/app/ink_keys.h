#pragma once
// The edit mode's keys of --transparency: Alt+9 and Alt+0 step color1 and
// color2 through the inks Screen and Inverse and back to the colour they had,
// Alt+B steps the preview's backdrop through the 16 colours. None of their
// codes reads as Y or N, so none can answer "Lose changes?". The key table
// (app/key_table.h) gives them to the edit mode only with the option.
// The operations write `display`: the colour indicators and the preview are drawn again.
#include "app/key_effect.h"
#include "document/icon.h"

namespace pixolant {

struct InkKeys {
    PixelValue colour_before_ink[2]; // color1's and color2's before their first ink
};
extern InkKeys ink_keys;

// Screen after a colour, Inverse after Screen, then `before` again; `before`
// keeps the colour that the first step left.
PixelValue next_ink(PixelValue colour, PixelValue& before);

// Alt+9 and Alt+0.
// writes: editor.color1, editor.color2, ink_keys
KeyEffect ink_color1_key(Document& document);
KeyEffect ink_color2_key(Document& document);
// Alt+B.
// writes: preview_backdrop
KeyEffect backdrop_key(Document& document);

} // namespace pixolant
