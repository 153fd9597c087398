// Cells outside the picture are neither stored nor read, so a stray
// coordinate cannot reach past the image.
#include "document/icon.h"

#include <algorithm>
#include <iterator>

namespace pixolant {


EditorState editor{0, 0, 0, 0, 0, {}};

void reset_editor_state() {
    editor.color1 = 0;
    editor.color2 = 0;
    editor.cursor_column = 0;
    editor.cursor_row = 0;
    editor.mouse_present = 0;
    std::fill(std::begin(editor.FileName), std::end(editor.FileName), '\0');
}

int pixel_index(int x, int y) {
    return pixel_index(x, y, icon_size);
}

// Row 0 is the top yet lies last in storage: with side 32, (0, 0) is element 992 and (0, 31) is
// element 0. Nothing is range-checked here, so mark_pixel and pixel_at ask inside_picture first.
int pixel_index(int x, int y, int side) {
    return (side - 1 - y) * side + x;
}

bool inside_picture(const IconImage& picture, int x, int y) {
    return x >= 0 && x < picture.side && y >= 0 && y < picture.side;
}

void mark_pixel(IconImage& picture, int x, int y, PixelValue value) {
    if (inside_picture(picture, x, y)) picture.pixels[pixel_index(x, y, picture.side)] = value;
}

PixelValue pixel_at(const IconImage& picture, int x, int y) {
    return inside_picture(picture, x, y) ? picture.pixels[pixel_index(x, y, picture.side)]
                                         : PixelValue{0};
}

// Goes round from 15 to 0. A masked value, 16 to 31, also gives 0, so the result is an opaque
// colour whatever comes in.
EgaColour advance_colour(PixelValue colour) {
    return colour >= 15 ? EgaColour{0} : static_cast<EgaColour>(colour + 1);
}

} // namespace pixolant
