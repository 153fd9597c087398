#pragma once
// The edit mode's keys that make and remove images of a file (--lenient):
// Alt+A adds a 16-colour image of a side the file lacks, made from the image
// shown; Alt+S writes the file's 8-bit, 32-bit and PNG images of the shown
// image's side anew from its picture; Alt+D removes the image shown, never
// the last. Their codes (0, then 0x1E, 0x1F, 0x20) read as neither Y nor N.
// Each asks before anything is dropped: the images written over or removed,
// and bytes of the file that lie in no image, which a file written anew
// leaves out. The picture is drawn again as Alt+N draws it.
#include "app/key_effect.h"

namespace pixolant {

// reads: load_rules
// writes: editor.cursor_column, editor.cursor_row, main_flow.title
KeyEffect add_image_key(Document& document);
KeyEffect sync_images_key(Document& document);
KeyEffect remove_image_key(Document& document);

} // namespace pixolant
