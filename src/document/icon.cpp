// The one picture and editor state of the run. Cells outside the 32 x 32 grid
// are neither stored nor read, so a stray coordinate cannot reach past the image.
#include "document/icon.h"

#include <algorithm>
#include <iterator>

#include "document/edit_tools.h"
#include "document/icon_files.h"
#include "document/icon_format.h"
#include "document/undo_history.h"

IconImage icon_image;
EditorState editor{0, 0, 0, 0, 0, &palette_variants[0], {}};
ChangeState change_state = Unchanged;
int picture_side = icon_size;

void reset_document_state() {
    std::fill(std::begin(icon_image.pixels), std::end(icon_image.pixels), EgaColour{0});
    editor.color1 = 0;
    editor.color2 = 0;
    editor.cursor_column = 0;
    editor.cursor_row = 0;
    editor.mouse_present = 0;
    editor.current_variant = &variant_a;
    std::fill(std::begin(editor.FileName), std::end(editor.FileName), '\0');
    forget_icon_origin();
    change_state = Unchanged;
    mirror_mode = MirrorOff;
    clear_history();
}

int pixel_index(int x, int y) {
    return (icon_size - 1 - y) * icon_size + x;
}

static bool inside_icon(int x, int y) {
    return x >= 0 && x < picture_side && y >= 0 && y < picture_side;
}

void mark_pixel(int x, int y, PixelValue value) {
    if (inside_icon(x, y)) icon_image.pixels[pixel_index(x, y)] = value;
}

PixelValue pixel_at(int x, int y) {
    return inside_icon(x, y) ? icon_image.pixels[pixel_index(x, y)] : PixelValue{0};
}

EgaColour advance_colour(PixelValue colour) {
    return colour >= 15 ? EgaColour{0} : static_cast<EgaColour>(colour + 1);
}
