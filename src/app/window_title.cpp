#include "app/window_title.h"

#include <cstdio>
#include <cstring>

#include "app/mode_loop.h"
#include "document/icon.h"
#include "document/icon_whole_file.h"
#include "platform/devices/host.h"

namespace pixolant {

void show_window_title(const Document& document) {
    const char mode = main_flow.mode;
    const bool editing = mode == 'E' || mode == 'C' || mode == 'K';
    WindowTitle title = {};
    if (editing) {
        std::memcpy(title.name, editor.FileName, sizeof editor.FileName);
        const int side = shown_image(document).picture.side;
        if (document.images.size() > 1 && title.name[0] != 0)
            std::snprintf(title.name + std::strlen(title.name), sizeof title.name - std::strlen(title.name),
                          " (image %d of %d, %dx%d%s)", document.shown + 1,
                          static_cast<int>(document.images.size()), side, side,
                          shown_image(document).view ? ", view" : "");
        title.unsaved = unsaved_changes(document);
    }
    title.shown = true;
    WindowTitle& shown = main_flow.title;
    if (shown.shown && shown.unsaved == title.unsaved &&
        std::memcmp(shown.name, title.name, sizeof title.name) == 0)
        return;
    shown = title;
    host().set_title(title.name, title.unsaved);
}

} // namespace pixolant
