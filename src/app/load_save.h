#pragma once
// Loading and saving the icon named by FileName, with their status messages.
// The operations write `display` and `mouse`: they draw, and hide the pointer while
// they do; those that look into a directory write `directory_listings`.

#include "document/document.h"

namespace pixolant {

// 1 when a picture was loaded into `document`, else 0 (the document as it was).
// reads: load_rules
// writes: editor.FileName (completed)
int load_icon(Document& document);
// The icon named on the command line: as load_icon, but under --lenient a
// name ending in .CUR that no file holds yet starts a new cursor of that name
// (black, 32 x 32), which F3 writes as a cursor: " new cursor; F3 saves it".
// reads: load_rules
int load_starting_icon(Document& document);
// As load_icon, FileName taken as exactly the host path it holds: no DOS
// rules, no ".ICO" added (a dropped file).
// reads: load_rules
int load_dropped_icon(Document& document);
// After a rebuilt screen the picture is repainted (color1 and the cursor as
// show_icon and the main flow leave them); a save that replaced the file makes
// the icon Unchanged. Under the name the icon was loaded or last saved under,
// the very file it came from is written; when that file changed on disk since
// it was read (or written), " File changed. Replace?" asks first, and N writes
// nothing.
// writes: editor.FileName (completed), editor.color1/cursor_*
void save_icon(Document& document);

} // namespace pixolant
