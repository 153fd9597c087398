#include "support/program_state.h"

#include "document/icon.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "screen/text_field.h"

void reset_program_state(bool with_mouse) {
    reset_document_state();
    reset_display();
    reset_keyboard();
    reset_mouse(with_mouse);
    reset_file_faults();
    clear_quit_request();
    text_field = {};
}
