// The picture is drawn again whole, as a load draws it, but color1 is kept:
// stepping to another image is no new document.
#include "app/image_keys.h"

#include <string>
#include <utility>

#include "app/status_texts.h"
#include "app/tool_keys.h"
#include "app/window_title.h"
#include "document/file_images.h"
#include "document/icon_whole_file.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"

namespace {

constexpr int image_message_colour = 11; // as the mirror messages
constexpr int refusal_colour = 12;

std::string message_text;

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

// The message outlives the pass that made it.
const char* kept(std::string text) {
    message_text = std::move(text);
    return message_text.c_str();
}

} // namespace

ImageKeyMessage step_image() {
    switch (step_to_next_image()) {
    case ImageStep::None:
        return {0, nullptr};
    case ImageStep::SlotsFull:
        return {refusal_colour, kept(save_first_text(parked_image_limit))};
    case ImageStep::Stepped:
        break;
    }
    show_stepped_image();
    return {image_message_colour,
            kept(image_step_text(whole_icon_file.shown + 1, whole_icon_file.images, picture_side))};
}
