// Each layer's own reset where it has one; the plain records are assigned.
#include "app/program_state.h"

#include <cstring>

#include "app/browser.h"
#include "app/ink_keys.h"
#include "app/mode_loop.h"
#include "document/edit_tools.h"
#include "document/icon.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/dos_files/file_faults.h"
#include "platform/dos_files/files.h"
#include "screen/grid.h"
#include "screen/text_field.h"

namespace pixolant {

// Calls the layers' own resets and assigns the rest fixed starting values; the mouse's presence is
// the only thing a caller chooses.
void reset_program_state(bool host_has_mouse) {
    reset_editor_state();
    mirror_mode = MirrorOff;
    load_rules = strict_rules;
    ink_keys = {};
    preview_backdrop = first_preview_backdrop;
    reset_display();
    reset_keyboard();
    reset_mouse(host_has_mouse);
    forget_short_names();
    clear_quit_request();
    clear_drop_request();
    reset_file_faults();
    text_field = {};
    // This also clears the title kept in main_flow.title, so the next show_window_title finds none
    // marked as shown and tells the host again, even for an equal title.
    main_flow = {};
    browser = {};
}

} // namespace pixolant
