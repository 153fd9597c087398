#pragma once
// The main flow proper: start-up on a ready host, the mode loop, the exit.
// The operations write `display`, `mouse` and `keyboard` (they draw, hide the pointer
// while they do, and read the keys and buttons that answer) and, through the
// files they look into, `directory_listings`.

#include "document/document.h"
#include "document/icon.h"

namespace pixolant {

// The window title as the host was last told it.
struct WindowTitle {
    char name[file_name_size + 72]; // empty: "Pixolant" alone; then the image shown of a file of several
    bool unsaved;
    bool shown; // the host has been told a title
};

struct MainFlow {
    char mode;
    bool display_failed; // the no-display path ran
    WindowTitle title;
};
extern MainFlow main_flow;

// Runs the program on the current host with FileName already holding the
// command-line name (or empty), editing `document` (a new one at start). `start_message`, when not null, is shown on the
// status line once the screen is up. Returns when the user quits, the display
// cannot be used, or the input ends; the video mode is restored by the caller.
// writes: main_flow, editor.mouse_present, and through the modes all they write (editor,
//         mirror_mode, ink_keys, preview_backdrop, text_field, browser)
void run_main_flow(Document& document, const char* start_message);

// The main flow's steps that a dropped file takes too. The reset of a new
// document (modes E, C and B): empty name box and FileName, the picture
// flooded with 0, no history, color2 0, the title without a name.
// writes: editor.FileName/color1/color2/cursor_*, main_flow.title
void new_document_reset(Document& document, char mode);
// After a load of FileName into `document` (`loaded` 1: it loaded, as
// load_icon tells) shows the E panel, the name and the picture; the mode
// becomes S when it failed.
// writes: main_flow.mode/title, editor.cursor_column/cursor_row
void show_load_outcome(const Document& document, int loaded);

} // namespace pixolant
