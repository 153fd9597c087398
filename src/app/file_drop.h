#pragma once
// A file dropped on the window while the start menu or the edit mode waited
// for input (FileDropped). An icon file opens as E opens one, by exactly the
// host path dropped (no DOS rules, no ".ICO" added: the desktop names the very
// file); a PNG becomes a new icon without a name, as --import-png converts it.
// With unsaved changes " Lose changes?" is asked first; N, a directory or a
// loop of links, or a PNG that cannot be imported, goes back to where the
// drop came, nothing lost.
// The operations write `display`, `mouse` and `keyboard` (they draw, hide the pointer
// while they do, and read the keys and buttons that answer) and, through the
// files they look into, `directory_listings`.

#include "document/document.h"

namespace pixolant {

// writes: main_flow.mode, and all that opening or importing an icon writes (editor)
void take_dropped_file(Document& document);

} // namespace pixolant
