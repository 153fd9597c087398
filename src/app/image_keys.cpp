// The picture is drawn again whole, as a load draws it, but color1 is kept:
// stepping to another image is no new document.
#include "app/image_keys.h"

#include <string>
#include <utility>

#include "app/status_texts.h"
#include "app/tool_keys.h"
#include "app/window_title.h"
#include "document/icon_whole_file.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"

namespace pixolant {

namespace {

std::string message_text;

} // namespace

void show_stepped_image(const Document& document) {
    const IconImage& picture = shown_image(document).picture;
    const std::int16_t color1 = editor.color1;
    if (mouse_installed()) hide_pointer();
    // Every line back to the grid's colour: the old cursor's, and those inside
    // the blocks of a 16 x 16 picture shown before.
    draw_grid_lines_for(picture.side);
    show_icon(picture);
    editor.color1 = color1;
    draw_colour_indicator(static_cast<PixelValue>(color1), 1);
    if (!mouse_installed()) draw_pixel_cursor(picture.side, editor.cursor_column, editor.cursor_row, cursor_line_colour);
    show_mirror_lines(picture.side);
    if (mouse_installed()) show_pointer();
    show_window_title(document);
}

namespace {

// The message outlives the pass that made it.
const char* kept(std::string text) {
    message_text = std::move(text);
    return message_text.c_str();
}

} // namespace

KeyEffect next_image_key(Document& document) {
    if (step_to_next_image(document, load_rules) == ImageStep::None) return {};
    show_stepped_image(document);
    return {false, {image_message_colour, kept(shown_image_text(document)), false}};
}

std::string shown_image_text(const Document& document) {
    const DocumentImage& image = shown_image(document);
    const int shown = document.shown + 1;
    const int images = static_cast<int>(document.images.size());
    if (!image.view && !document.directory.cursor) return image_step_text(shown, images, image.picture.side);
    const IconDirectoryImage& file_image = document.directory.images[static_cast<std::size_t>(image.entry)];
    const std::string text = image.view ? view_step_text(shown, images, file_image.width, file_image.height,
                                                         file_image.bit_count, file_image.format == ImageFormat::Png)
                                        : image_step_text(shown, images, image.picture.side);
    if (!document.directory.cursor) return text;
    const HotSpot hot_spot = image.picture.hot_spot.value_or(hot_spot_of(file_image.entry));
    return hot_spot_step_text(text, shown, images, image.view, hot_spot.x, hot_spot.y);
}

} // namespace pixolant
