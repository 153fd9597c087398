// Load and save as the user sees them: the transfer of document/, the screen
// check right after every open attempt (whatever the system shows on a file
// error, a disk prompt say, can disturb the screen), and one status message.
// " file saved" appears, and the icon counts as saved, only when all bytes were
// written and the file replaced the old one.
#include "app/load_save.h"

#include "document/file_images.h"
#include "document/icon_files.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"

namespace {

bool name_completed() {
    if (complete_file_name()) return true;
    show_status(error_colour, " name too long");
    return false;
}

void repaint_after_rebuild() {
    show_mode_panel('E');
    show_name(editor.FileName);
    show_icon();
    editor.cursor_column = 0;
    editor.cursor_row = 0;
}

} // namespace

int load_icon() {
    if (!name_completed()) return 0;
    const FileHandle file = open_for_reading(editor.FileName);
    recover_screen();
    switch (read_icon_file(file)) {
    case ReadOutcome::NotFound:
        show_status(error_colour, " not found");
        return 0;
    case ReadOutcome::WrongSize:
        show_status(error_colour, " not 766 bytes");
        return 0;
    case ReadOutcome::HeaderBad:
        show_status(error_colour, " header bad");
        return 0;
    case ReadOutcome::LoadedUnrecognised:
        show_status(error_colour, " colours ? ");
        return 1;
    case ReadOutcome::LoadedApproximated:
        show_status(error_colour, " colours approximated");
        return 1;
    case ReadOutcome::TooLarge:
        show_status(error_colour, " file over 16 MiB");
        return 0;
    case ReadOutcome::NotIconFile:
        show_status(error_colour, " not an icon file");
        return 0;
    case ReadOutcome::DirectoryCut:
        show_status(error_colour, " icon directory cut short");
        return 0;
    case ReadOutcome::Os2Icon:
        show_status(error_colour, " OS/2 icon, not Windows");
        return 0;
    case ReadOutcome::NoFourBitImage:
        show_status(error_colour, " no 16-colour image");
        return 0;
    case ReadOutcome::Loaded:
        break;
    }
    return 1;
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
