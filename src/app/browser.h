#pragma once
// The operations write `display`, `mouse` and `keyboard` (they draw, hide the pointer
// while they do, and read the keys and buttons that answer) and, through the
// files they look into, `directory_listings`.
#include "document/document.h"
#include "platform/dos_files/files.h"

namespace pixolant {

struct Browser {
    PathParts pattern;
    DirectorySearch search;
    char PageNames[16][9];
    // The extension of each slot's own file ("." for none): a file is opened by
    // it when the pattern's extension holds a wildcard, which opens nothing.
    char PageExtensions[16][5];
    int page;        // the page shown, 0 for the first
    bool after_zero; // the last key read was 0: a scan code follows
};
extern Browser browser;

// 'E' with FileName naming the chosen icon, or 'S'. Loads every thumbnail with
// load_icon into `document`, and floods the grid as the browser's canvas.
// writes: browser, editor (all but color2, mouse_present), text_field
char browse_icons(Document& document);

} // namespace pixolant
