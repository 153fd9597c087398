#include "app/cursor_keys.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/image_keys.h"
#include "app/status_texts.h"
#include "app/tool_keys.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "screen/help_page.h"
#include "screen/status_line.h"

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

// The drawn arrow is hidden meanwhile, so that only the host's pointer shows;
// a dropped file rings the bell. Also when the wait ends by a quit request or
// the end of input, the pointer is the arrow again.
KeyEffect live_pointer_key(Document& document) {
    const IconImage& picture = shown_image(document).picture;
    const int side = picture.side;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) pixels[static_cast<std::size_t>(y * side + x)] = pixel_at(picture, x, y);
    const HotSpot spot = picture.hot_spot.value_or(HotSpot{0, 0});
    const PointerPicture pointer{side,           pixels.data(),  spot.x,
                                 spot.y,         grid_line_x(0), grid_line_y(0),
                                 grid_line_x(icon_size), grid_line_y(icon_size)};
    if (!host().show_picture_pointer(pointer)) return {false, {image_message_colour, no_live_pointer_text, true}};
    draw_status_border();
    show_status(image_message_colour, live_pointer_text);
    struct Ending {
        bool arrow_hidden, welcome;
        ~Ending() {
            host().end_picture_pointer();
            welcome_drops(welcome);
            if (arrow_hidden) show_pointer();
        }
    } ending{mouse_installed() && pointer_visible(), welcome_drops(false)};
    if (ending.arrow_hidden) hide_pointer();
    wait_for_key_or_click();
    return {false, {image_message_colour, live_pointer_ended_text, true}};
}

} // namespace pixolant
