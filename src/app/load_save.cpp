// Load and save as the user sees them: the transfer of document/, the screen
// check right after every open attempt (whatever the system shows on a file
// error, a disk prompt say, can disturb the screen), and one status message.
// " file saved" appears, and the icon counts as saved, only when all bytes were
// written and the file replaced the old one.
#include "app/load_save.h"

#include "app/outcome_texts.h"
#include "document/file_images.h"
#include "document/icon_files.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"

namespace {

bool name_completed() {
    if (complete_file_name()) return true;
    show_status(error_colour, outcome_texts(FileOutcome::NameTooLong).status);
    return false;
}

// The outcomes that leave a picture in icon_image.
bool picture_read(ReadOutcome outcome) {
    return outcome == ReadOutcome::Loaded || outcome == ReadOutcome::LoadedUnrecognised ||
           outcome == ReadOutcome::LoadedApproximated;
}

void repaint_after_rebuild() {
    show_mode_panel('E');
    show_name(editor.FileName);
    show_icon();
    editor.cursor_column = 0;
    editor.cursor_row = 0;
}

// Reads the open file and tells its outcome on the status line.
int read_opened(FileHandle file) {
    recover_screen();
    const ReadOutcome outcome = read_icon_file(file);
    if (const char* message = outcome_texts(file_outcome(outcome)).status) show_status(error_colour, message);
    return picture_read(outcome) ? 1 : 0;
}

} // namespace

int load_icon() {
    if (!name_completed()) return 0;
    return read_opened(open_for_reading(editor.FileName));
}

int load_dropped_icon() {
    return read_opened(open_host_for_reading(editor.FileName));
}

void save_icon() {
    if (!name_completed()) return;
    const FileHandle file = open_icon_for_writing();
    if (recover_screen() == 1) repaint_after_rebuild();
    if (!write_icon_file(file)) {
        show_status(error_colour, " ERROR: not saved");
        return;
    }
    note_images_saved();
    show_status(saved_colour, " file saved");
}
