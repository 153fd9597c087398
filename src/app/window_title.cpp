/*
 * Keeps the host's window title in step with the mode and the document. A complete new title is
 * built on each call, with the file name and the image details only in the editing modes, and
 * compared with the one kept in main_flow.title. Only a difference reaches the host.
 */
#include "app/window_title.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/mode_loop.h"
#include "document/icon.h"
#include "document/icon_whole_file.h"
#include "platform/devices/host.h"

namespace pixolant {

namespace {

// What the title says of the image shown, inside its parentheses: the image
// of a file of several, a cursor's hot spot; empty for an icon of one image.
std::string about_image(const Document& document) {
    // For a cursor file the parts can join to "cursor, image 2 of 3, 16x16, hot spot 5,3"; `shown`
    // counts from 0, hence the 1 added.
    const DocumentImage& image = shown_image(document);
    const bool cursor = document.directory.cursor;
    std::vector<std::string> parts;
    if (cursor) parts.emplace_back("cursor");
    if (document.images.size() > 1) {
        char text[64];
        std::snprintf(text, sizeof text, "image %d of %d, %dx%d%s", document.shown + 1,
                      static_cast<int>(document.images.size()), image.picture.side, image.picture.side,
                      image.view ? ", view" : "");
        parts.emplace_back(text);
    }
    if (cursor) {
        // An image without a hot spot of its own is described as 0,0.
        const HotSpot spot = image.picture.hot_spot.value_or(HotSpot{0, 0});
        parts.push_back("hot spot " + std::to_string(spot.x) + "," + std::to_string(spot.y));
    }
    std::string about;
    for (const std::string& part : parts) about += (about.empty() ? "" : ", ") + part;
    return about;
}

} // namespace

void show_window_title(const Document& document) {
    const char mode = main_flow.mode;
    const bool editing = mode == 'E' || mode == 'C' || mode == 'K';
    // Zeroed in full, because the comparison below covers the whole name array, including the
    // bytes after the text.
    WindowTitle title = {};
    if (editing) {
        std::memcpy(title.name, editor.FileName, sizeof editor.FileName);
        const std::string about = about_image(document);
        // A picture without a name gets no details either; details too long for the array are cut.
        if (title.name[0] != 0 && !about.empty())
            std::snprintf(title.name + std::strlen(title.name), sizeof title.name - std::strlen(title.name), " (%s)",
                          about.c_str());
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
