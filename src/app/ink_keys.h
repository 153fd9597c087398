#pragma once
// The edit mode's keys of --transparency: Alt+9 and Alt+0 step color1 and
// color2 through the inks Screen and Inverse and back to the colour they had,
// Alt+B steps the preview's backdrop through the 16 colours. None of their
// codes reads as Y or N, so none can answer "Lose changes?". Without the
// option they do nothing.
// The operations write `display`: the colour indicators and the preview are drawn again.
#include "document/icon.h"

struct InkKeys {
    PixelValue colour_before_ink[2]; // color1's and color2's before their first ink
};
extern InkKeys ink_keys;

// Screen after a colour, Inverse after Screen, then `before` again; `before`
// keeps the colour that the first step left.
PixelValue next_ink(PixelValue colour, PixelValue& before);

// True when `code` is one of the keys above (and the option is on); the
// preview shows `picture` over the new backdrop.
// reads: load_rules
// writes: editor.color1, editor.color2, ink_keys, preview_backdrop
bool take_ink_key(const IconImage& picture, int code);
