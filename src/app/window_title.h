#pragma once
// The window title: "Pixolant - NAME.ICO" while an icon with a name is edited,
// with a "*" in front while it holds unsaved changes; "Pixolant" elsewhere.
// For a file of several 16-colour images the name is followed by the image
// shown: "Pixolant - NAME.ICO (image 2 of 3, 16x16)".

#include "document/document.h"

namespace pixolant {

// Tells the host only when the title differs from the one it shows.
// reads: main_flow.mode, editor.FileName
// writes: main_flow.title
void show_window_title(const Document& document);

} // namespace pixolant
