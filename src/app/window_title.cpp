#include "app/window_title.h"

#include <cstring>

#include "app/mode_loop.h"
#include "document/icon.h"
#include "platform/devices/host.h"

void show_window_title() {
    const char mode = main_flow.mode;
    const bool editing = mode == 'E' || mode == 'C' || mode == 'K';
    WindowTitle title = {};
    if (editing) {
        std::memcpy(title.name, editor.FileName, sizeof title.name);
        title.unsaved = change_state == Changed;
    }
    title.shown = true;
    WindowTitle& shown = main_flow.title;
    if (shown.shown && shown.unsaved == title.unsaved &&
        std::memcmp(shown.name, title.name, sizeof title.name) == 0)
        return;
    shown = title;
    host().set_title(title.name, title.unsaved);
}
