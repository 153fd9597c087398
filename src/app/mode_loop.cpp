#include "app/mode_loop.h"

#include <cstdio>
#include <cstring>

#include "app/browser.h"
#include "app/edit_mode.h"
#include "app/file_drop.h"
#include "app/start_menu.h"
#include "app/window_title.h"
#include "document/document.h"
#include "document/icon.h"
#include "document/icon_files.h"
#include "document/icon_format.h"
#include "app/load_save.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/dos_files/upper_case.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"
#include "screen/text_field.h"

namespace pixolant {

MainFlow main_flow;

namespace {

const char browse_prompt[] = " Enter directory to browse, ESC to end";
const char edit_prompt[] = " Enter filename to edit, ESC to end  ";
const char save_prompt[] = " Enter filename for save, or Q to Quit";

void upper_case_file_name() {
    for (char& c : editor.FileName) c = upper_case(c);
}

// Returns true when the name was accepted, false on ESC. A directory to browse
// may end in a pattern with wildcards.
bool ask_file_name(char mode) {
    const bool pattern = mode == 'B';
    if ((pattern ? enter_pattern_in_name_box(editor.FileName) : enter_in_name_box(editor.FileName)) == 1)
        return false;
    upper_case_file_name();
    return true;
}

// The field starts with the current name in overwrite mode, so "Q to Quit"
// typed as told leaves Q over the name's first character: that is the quit
// answer too, whatever the name was. Any other text is a name to save under
// (QUILT.ICO, or QUEEN.ICO accepted as it stood).
bool is_quit_text() {
    if (std::strcmp(editor.FileName, "Q") == 0) return true;
    const FieldEdits& edits = text_field.edits;
    return edits.count == 1 && edits.first_position == 0 && edits.first_in_overwrite &&
           upper_case(edits.first_typed) == 'Q';
}

enum class SaveAnswer { Quit, Save, Resume };

// Quitting drops what no save has written, so with changes it asks first.
SaveAnswer confirm_quit(const Document& document, const char* name_before) {
    if (!unsaved_changes(document) || confirm_lose_changes() == 'Y') return SaveAnswer::Quit;
    std::memcpy(editor.FileName, name_before, sizeof editor.FileName);
    draw_name_box();
    show_name(editor.FileName);
    return SaveAnswer::Resume;
}

// A new name that leads to another existing file replaces it only when the
// user says so. A name too long is left to the save, which reports it.
SaveAnswer confirm_replace(const Document& document, const char* name_before) {
    if (!complete_file_name(document) || !save_replaces_another_file(document)) return SaveAnswer::Save;
    if (ask_yes_no(" File exists. Replace? Y=Yes or N=No ") == 'Y') return SaveAnswer::Save;
    std::memcpy(editor.FileName, name_before, sizeof editor.FileName);
    draw_name_box();
    show_name(editor.FileName);
    return SaveAnswer::Resume;
}

// The save prompt: the quit answer (ESC or the quit text), a name to save
// under, or, after a question answered N, back to editing with the name the
// icon had.
SaveAnswer ask_save_name(const Document& document) {
    char name_before[file_name_size];
    std::memcpy(name_before, editor.FileName, sizeof name_before);
    show_prompt(4, prompt_colour, save_prompt);
    draw_name_box();
    bool quit_answer;
    if (enter_in_name_box(editor.FileName) == 1) {
        editor.FileName[0] = 'Q';
        quit_answer = true;
    } else {
        upper_case_file_name();
        quit_answer = is_quit_text();
    }
    clear_prompt_line();
    draw_name_box();
    show_name(editor.FileName);
    if (quit_answer) return confirm_quit(document, name_before);
    return confirm_replace(document, name_before);
}

void save_and_keep_editing(Document& document) {
    save_icon(document);
    main_flow.mode = 'K';
}

// Every image is Unchanged after Quit and LoadNew: the edit mode leaves so
// only an unchanged icon or one whose changes the user let go.
void run_edit_mode(Document& document) {
    switch (edit_mode(document)) {
    case Quit:
        main_flow.mode = 'S';
        break;
    case LoadNew:
        main_flow.mode = 'E';
        break;
    case Save:
        save_and_keep_editing(document);
        break;
    case SaveAs:
        switch (ask_save_name(document)) {
        case SaveAnswer::Quit:
            let_changes_go(document); // the user chose to quit without saving
            main_flow.mode = 'S';
            break;
        case SaveAnswer::Save:
            save_and_keep_editing(document);
            break;
        case SaveAnswer::Resume:
            main_flow.mode = 'K';
            break;
        }
        break;
    }
}

void one_pass(Document& document) {
    char& mode = main_flow.mode;
    if (mode == 'S') {
        show_mode_panel('S');
        show_window_title(document);
        mode = choose_mode();
    }
    show_mode_panel(mode);
    if (mode == 'E' || mode == 'C' || mode == 'B') new_document_reset(document, mode);
    if (mode != 'K') {
        shown_image(document).palette = palette_a;
        if (mode == 'B') show_prompt(2, prompt_colour, browse_prompt);
        if (mode == 'E') show_prompt(4, prompt_colour, edit_prompt);
        if (mode == 'B' || mode == 'E') {
            if (!ask_file_name(mode)) {
                editor.FileName[0] = 0;
                mode = 'S';
            }
            clear_prompt_line();
        }
        const bool named_at_start = mode == 'F';
        if (mode == 'F') mode = 'E';
        draw_name_box();
        if (mode == 'B') {
            show_window_title(document);
            mode = browse_icons(document);
        }
        if (mode == 'E') show_load_outcome(document, named_at_start ? load_starting_icon(document) : load_icon(document));
    }
    if (mode != 'Q' && mode != 'S') run_edit_mode(document);
}

// A quit request from the host (window closed, a signal). With unsaved changes
// the user is asked first; on N editing resumes on the same icon.
bool quit_confirmed(const Document& document) {
    if (!unsaved_changes(document)) return true;
    if (mouse_installed() && pointer_visible()) hide_pointer();
    try {
        if (confirm_lose_changes() == 'Y') return true;
    } catch (const QuitRequested&) {
        return true; // asked twice: the user means it
    }
    draw_name_box();
    show_name(editor.FileName);
    show_mode_panel('K');
    main_flow.mode = 'K';
    return false;
}

void no_display() {
    main_flow.display_failed = true;
    std::fputs("\n\n Sorry, I need EGA/VGA display.\n ***************************** \n", stdout);
    std::fputs(" .....hit any key to quit.\n", stdout);
    std::fflush(stdout);
    try {
        read_key();
    } catch (const QuitRequested&) {
    }
}

} // namespace

void new_document_reset(Document& document, char mode) {
    draw_name_box();
    std::memset(editor.FileName, 0, sizeof editor.FileName);
    reset_document(document);
    flood_icon(shown_image(document).picture, 0, mode);
    editor.color2 = 0;
    draw_colour_indicator(0, 2);
    show_window_title(document);
}

// A name refused is no name in the title.
void show_load_outcome(const Document& document, int loaded) {
    show_mode_panel('E');
    if (!loaded) main_flow.mode = 'S';
    show_name(editor.FileName);
    show_window_title(document);
    if (loaded) show_icon(shown_image(document).picture);
    editor.cursor_column = 0;
    editor.cursor_row = 0;
    move_to(25, 17);
}

void run_main_flow(Document& document, const char* start_message) {
    main_flow.mode = editor.FileName[0] ? 'F' : 'S';
    main_flow.display_failed = false;
    editor.mouse_present = detect_mouse();
    if (set_up_screen() == 0) {
        no_display();
        return;
    }
    if (start_message) show_status(error_colour, start_message);
    // A name from the command line is opened without the new-document reset,
    // which is what draws the color2 box otherwise: without this it would
    // stay grey while color2 paints black.
    if (main_flow.mode == 'F') draw_colour_indicator(static_cast<EgaColour>(editor.color2), 2);
    bool file_dropped = false;
    while (main_flow.mode != 'Q') {
        try {
            if (file_dropped) {
                file_dropped = false;
                take_dropped_file(document);
            } else {
                one_pass(document);
            }
        } catch (const QuitRequested&) {
            if (quit_confirmed(document)) return;
        } catch (const FileDropped&) {
            file_dropped = true;
        }
    }
}

} // namespace pixolant
