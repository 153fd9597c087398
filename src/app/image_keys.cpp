// The picture is drawn again whole, as a load draws it, but color1 is kept:
// stepping to another image is no new document.
#include "app/image_keys.h"

#include <cstdio>

#include "app/tool_keys.h"
#include "app/window_title.h"
#include "document/file_images.h"
#include "document/icon_whole_file.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"

namespace {

constexpr int image_message_colour = 11; // as the mirror messages
constexpr int refusal_colour = 12;

char message_text[34]; // the status line's width and more

void show_stepped_image() {
    const std::int16_t color1 = editor.color1;
    if (mouse_installed()) hide_pointer();
    // Every line back to the grid's colour: the old cursor's, and those inside
    // the blocks of a 16 x 16 picture shown before.
    draw_grid_lines();
    show_icon();
    editor.color1 = color1;
    draw_colour_indicator(static_cast<PixelValue>(color1), 1);
    if (!mouse_installed()) draw_pixel_cursor(editor.cursor_column, editor.cursor_row, cursor_line_colour);
    show_mirror_lines();
    if (mouse_installed()) show_pointer();
    show_window_title();
}

} // namespace

KeyEffect next_image_key() {
    switch (step_to_next_image()) {
    case ImageStep::None:
        return {};
    case ImageStep::SlotsFull:
        std::snprintf(message_text, sizeof message_text, " save first: %d images edited", parked_image_limit);
        return {false, {refusal_colour, message_text, false}};
    case ImageStep::Stepped:
        break;
    }
    show_stepped_image();
    std::snprintf(message_text, sizeof message_text, " image %d of %d: %dx%d", whole_icon_file.shown + 1,
                  whole_icon_file.images, picture_side, picture_side);
    return {false, {image_message_colour, message_text, false}};
}
