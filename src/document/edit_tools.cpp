// The tools work on a copy's worth of state at most: the fill keeps a stack of
// cells to visit, one entry per pixel at most since a cell takes its new colour
// as it is pushed; the moves go through one spare picture.
#include "document/edit_tools.h"

MirrorMode mirror_mode = MirrorOff;

namespace {

constexpr int last_cell = icon_size - 1;

bool inside(int column, int row) {
    return column >= 0 && column < icon_size && row >= 0 && row < icon_size;
}

EgaColour& at(IconImage& image, int column, int row) {
    return image.pixels[pixel_index(column, row)];
}

// Each pixel of the result taken from the source cell that `from` names.
template <typename From> void remap(IconImage& image, From from) {
    const IconImage source = image;
    for (int row = 0; row < icon_size; ++row) {
        for (int column = 0; column < icon_size; ++column) {
            const IconCell cell = from(column, row);
            at(image, column, row) = source.pixels[pixel_index(cell.column, cell.row)];
        }
    }
}

int wrapped(int value) {
    return ((value % icon_size) + icon_size) % icon_size;
}

} // namespace

MirrorMode next_mirror_mode(MirrorMode mode) {
    return mode == MirrorBoth ? MirrorOff : static_cast<MirrorMode>(mode + 1);
}

bool mirrors_left_right(MirrorMode mode) {
    return mode == MirrorLeftRight || mode == MirrorBoth;
}

bool mirrors_top_bottom(MirrorMode mode) {
    return mode == MirrorTopBottom || mode == MirrorBoth;
}

int mirrored_cells(int column, int row, MirrorMode mode, IconCell (&cells)[max_mirrored_cells]) {
    // With an even size no cell lies on a centre line: the images are all distinct.
    int count = 0;
    cells[count++] = {column, row};
    if (mirrors_left_right(mode)) cells[count++] = {last_cell - column, row};
    if (mirrors_top_bottom(mode)) cells[count++] = {column, last_cell - row};
    if (mode == MirrorBoth) cells[count++] = {last_cell - column, last_cell - row};
    return count;
}

void fill_area(IconImage& image, int column, int row, EgaColour colour) {
    if (!inside(column, row)) return;
    const EgaColour old_colour = at(image, column, row);
    if (old_colour == colour) return;
    IconCell stack[icon_pixels];
    int depth = 0;
    auto push = [&](int c, int r) {
        if (!inside(c, r) || at(image, c, r) != old_colour) return;
        at(image, c, r) = colour;
        stack[depth++] = {c, r};
    };
    push(column, row);
    while (depth > 0) {
        const IconCell cell = stack[--depth];
        push(cell.column - 1, cell.row);
        push(cell.column + 1, cell.row);
        push(cell.column, cell.row - 1);
        push(cell.column, cell.row + 1);
    }
}

void roll_picture(IconImage& image, int columns, int rows) {
    remap(image, [&](int c, int r) { return IconCell{wrapped(c - columns), wrapped(r - rows)}; });
}

void flip_left_right(IconImage& image) {
    remap(image, [](int c, int r) { return IconCell{last_cell - c, r}; });
}

void flip_top_bottom(IconImage& image) {
    remap(image, [](int c, int r) { return IconCell{c, last_cell - r}; });
}

void rotate_clockwise(IconImage& image) {
    // The top row becomes the right-hand column: (c, r) shows what stood at (r, 31 - c).
    remap(image, [](int c, int r) { return IconCell{r, last_cell - c}; });
}
