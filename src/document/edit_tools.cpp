// The tools work on a copy's worth of state at most: the fill keeps a stack of
// cells to visit, one entry per pixel at most since a cell takes its new colour
// as it is pushed; the moves go through one spare picture.
#include "document/edit_tools.h"

#include <vector>

namespace pixolant {

MirrorMode mirror_mode = MirrorOff;

namespace {

bool inside(int column, int row, int side) {
    return column >= 0 && column < side && row >= 0 && row < side;
}

PixelValue& at(IconImage& image, int column, int row) {
    return image.pixels[pixel_index(column, row, image.side)];
}

// Each pixel of the result taken from the source cell that `from` names.
template <typename From> void remap(IconImage& image, int side, From from) {
    const IconImage source = image;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const IconCell cell = from(column, row);
            at(image, column, row) = source.pixels[pixel_index(cell.column, cell.row, side)];
        }
    }
}

int wrapped(int value, int side) {
    return ((value % side) + side) % side;
}

// The hot spot goes where its pixel went (`to` names the cell); one outside
// the picture points at no pixel and stays.
template <typename To> void move_hot_spot(IconImage& image, To to) {
    if (!image.hot_spot || !inside(image.hot_spot->x, image.hot_spot->y, image.side)) return;
    const IconCell cell = to(image.hot_spot->x, image.hot_spot->y);
    image.hot_spot = HotSpot{static_cast<std::uint16_t>(cell.column), static_cast<std::uint16_t>(cell.row)};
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

int mirrored_cells(int side, int column, int row, MirrorMode mode, IconCell (&cells)[max_mirrored_cells]) {
    // With an even size no cell lies on a centre line: the images are all distinct.
    const int last_cell = side - 1;
    int count = 0;
    cells[count++] = {column, row};
    if (mirrors_left_right(mode)) cells[count++] = {last_cell - column, row};
    if (mirrors_top_bottom(mode)) cells[count++] = {column, last_cell - row};
    if (mode == MirrorBoth) cells[count++] = {last_cell - column, last_cell - row};
    return count;
}

void fill_area(IconImage& image, int column, int row, EgaColour colour) {
    const int side = image.side;
    if (!inside(column, row, side)) return;
    const EgaColour old_colour = at(image, column, row);
    if (old_colour == colour) return;
    std::vector<IconCell> stack;
    stack.reserve(image.pixels.size());
    auto push = [&](int c, int r) {
        if (!inside(c, r, side) || at(image, c, r) != old_colour) return;
        at(image, c, r) = colour;
        stack.push_back({c, r});
    };
    push(column, row);
    while (!stack.empty()) {
        const IconCell cell = stack.back();
        stack.pop_back();
        push(cell.column - 1, cell.row);
        push(cell.column + 1, cell.row);
        push(cell.column, cell.row - 1);
        push(cell.column, cell.row + 1);
    }
}

void roll_picture(IconImage& image, int columns, int rows) {
    const int side = image.side;
    remap(image, side, [&](int c, int r) { return IconCell{wrapped(c - columns, side), wrapped(r - rows, side)}; });
    move_hot_spot(image, [&](int c, int r) { return IconCell{wrapped(c + columns, side), wrapped(r + rows, side)}; });
}

void flip_left_right(IconImage& image) {
    const int side = image.side;
    remap(image, side, [side](int c, int r) { return IconCell{side - 1 - c, r}; });
    move_hot_spot(image, [side](int c, int r) { return IconCell{side - 1 - c, r}; });
}

void flip_top_bottom(IconImage& image) {
    const int side = image.side;
    remap(image, side, [side](int c, int r) { return IconCell{c, side - 1 - r}; });
    move_hot_spot(image, [side](int c, int r) { return IconCell{c, side - 1 - r}; });
}

void rotate_clockwise(IconImage& image) {
    const int side = image.side;
    // The top row becomes the right-hand column: (c, r) shows what stood at (r, side - 1 - c).
    remap(image, side, [side](int c, int r) { return IconCell{r, side - 1 - c}; });
    move_hot_spot(image, [side](int c, int r) { return IconCell{side - 1 - r, c}; });
}

} // namespace pixolant
