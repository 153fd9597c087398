#include "app/cursor_keys.h"

#include <string>

#include "app/image_keys.h"
#include "app/status_texts.h"
#include "app/tool_keys.h"
#include "platform/devices/display.h"
#include "screen/grid.h"

namespace pixolant {

namespace {

std::string message_text; // outlives the pass that made it

} // namespace

KeyEffect hot_spot_key(Document& document) {
    DocumentImage& image = shown_image(document);
    if (!cursor_in_grid(image.picture.side)) return {};
    if (image.view) {
        beep();
        return {};
    }
    const HotSpot spot{static_cast<std::uint16_t>(editor.cursor_column), static_cast<std::uint16_t>(editor.cursor_row)};
    const bool moved = image.picture.hot_spot != spot;
    image.picture.hot_spot = spot;
    show_hot_spot(image.picture);
    message_text = hot_spot_text(spot.x, spot.y);
    return {moved, {image_message_colour, message_text.c_str(), true}};
}

} // namespace pixolant
