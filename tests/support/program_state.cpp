/*
 * Resets the program's global state one subsystem at a time, so that a test does not depend on
 * what ran before it in the process; loading goes back to strict_rules.
 */
#include "support/program_state.h"

#include "document/icon.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/dos_files/files.h"
#include "platform/devices/host.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "screen/text_field.h"

void reset_program_state(bool with_mouse) {
    reset_document_state();
    load_rules = strict_rules;
    reset_display();
    reset_keyboard();
    reset_mouse(with_mouse);
    reset_file_faults();
    forget_short_names();
    clear_quit_request();
    text_field = {};
}
