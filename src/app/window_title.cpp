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
        const DocumentImage& image = shown_image(document);
        const int side = image.picture.side;
        char* end = title.name + std::strlen(title.name);
        const std::size_t room = sizeof title.name - std::strlen(title.name);
        const bool several = document.images.size() > 1;
        if (document.directory.cursor && title.name[0] != 0) {
            const HotSpot spot = image.picture.hot_spot.value_or(HotSpot{0, 0});
            if (several)
                std::snprintf(end, room, " (cursor, image %d of %d, %dx%d%s, hot spot %u,%u)", document.shown + 1,
                              static_cast<int>(document.images.size()), side, side, image.view ? ", view" : "",
                              unsigned{spot.x}, unsigned{spot.y});
            else
                std::snprintf(end, room, " (cursor, hot spot %u,%u)", unsigned{spot.x}, unsigned{spot.y});
        } else if (several && title.name[0] != 0) {
            std::snprintf(end, room, " (image %d of %d, %dx%d%s)", document.shown + 1,
                          static_cast<int>(document.images.size()), side, side, image.view ? ", view" : "");
        }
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
