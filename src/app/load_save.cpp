// Load and save as the user sees them: the transfer of document/, the screen
// check right after every open attempt (whatever the system shows on a file
// error, a disk prompt say, can disturb the screen), and one status message.
// " file saved" appears, and the icon counts as saved, only when all bytes were
// written and the file replaced the old one. A save onto the file loaded asks
// first when that file has changed on disk since.
#include "app/load_save.h"

#include "app/image_keys.h"
#include "app/outcome_texts.h"
#include "app/status_texts.h"
#include "document/cursor_document.h"
#include "document/icon_files.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"

namespace pixolant {

namespace {

bool name_completed(const Document& document) {
    if (complete_file_name(document)) return true;
    show_status(error_colour, outcome_texts(FileOutcome::NameTooLong).status);
    return false;
}

void repaint_after_rebuild(const Document& document) {
    show_mode_panel('E');
    show_name(editor.FileName);
    show_icon(shown_image(document).picture);
    editor.cursor_column = 0;
    editor.cursor_row = 0;
}

// Reads the open file into `document` and tells its outcome on the status line.
int read_opened(Document& document, FileHandle file) {
    recover_screen();
    const ReadOutcome outcome = read_icon_file(document, file);
    const char* message = outcome_texts(file_outcome(outcome)).status;
    if (message) show_status(error_colour, message);
    // A file without an editable image opens on a view, and says so; a
    // cursor names its hot spot unless a message about the load is shown.
    const bool cursor_unremarked = document.directory.cursor && message == nullptr;
    if (picture_was_read(outcome) && (shown_image(document).view || cursor_unremarked))
        show_status(image_message_colour, shown_image_text(document).c_str());
    return picture_was_read(outcome) ? 1 : 0;
}

} // namespace

int load_icon(Document& document) {
    if (!name_completed(document)) return 0;
    return read_opened(document, open_for_reading(editor.FileName));
}

int load_starting_icon(Document& document) {
    if (!name_completed(document)) return 0;
    const FileHandle file = open_for_reading(editor.FileName);
    std::string replaced;
    if (file == no_file && load_rules.lenient && names_cursor(editor.FileName) &&
        !file_a_save_replaces(editor.FileName, replaced)) {
        reset_document(document);
        show_status(image_message_colour, new_cursor_text);
        return 1;
    }
    return read_opened(document, file);
}

int load_dropped_icon(Document& document) {
    return read_opened(document, open_host_for_reading(editor.FileName));
}

void save_icon(Document& document) {
    if (!name_completed(document)) return;
    // Another program wrote the file, or put another one or a link in its
    // place, since it was read: replacing it loses that work unless asked.
    if (save_finds_origin_changed(document) && ask_yes_no(" File changed. Replace? Y=Yes or N=No ") != 'Y') return;
    const FileHandle file = open_icon_for_writing(document);
    if (recover_screen() == 1) repaint_after_rebuild(document);
    if (!write_icon_file(document, file)) {
        show_status(error_colour, not_saved_text);
        return;
    }
    note_images_saved(document);
    show_status(saved_colour, file_saved_text);
}

} // namespace pixolant
