#pragma once
// Whole-picture tools and the flood fill, as pure operations on a picture, and
// the mirror drawing setting with the cells it adds to a paint. The caller
// records the step and repaints what changed.
#include <cstdint>

#include "document/icon.h"

namespace pixolant {

// Mirror drawing about the picture's vertical centre line (LeftRight), its
// horizontal one (TopBottom) or both; the toggle goes round in this order.
enum MirrorMode : std::uint8_t { MirrorOff, MirrorLeftRight, MirrorTopBottom, MirrorBoth };

extern MirrorMode mirror_mode; // off at program start

MirrorMode next_mirror_mode(MirrorMode mode);
bool mirrors_left_right(MirrorMode mode);
bool mirrors_top_bottom(MirrorMode mode);

struct IconCell {
    int column, row;
};
inline constexpr int max_mirrored_cells = 4;
// The cell itself first, then its mirror images in a picture of `side` under
// the mode (none, one or three); the number of cells.
int mirrored_cells(int side, int column, int row, MirrorMode mode, IconCell (&cells)[max_mirrored_cells]);

// The 4-connected area of the colour at (column, row) becomes the colour;
// outside the picture nothing changes.
void fill_area(IconImage& image, int column, int row, EgaColour colour);
// Every pixel moves by (columns, rows), wrapping round at the edges.
void roll_picture(IconImage& image, int columns, int rows);
void flip_left_right(IconImage& image);
void flip_top_bottom(IconImage& image);
void rotate_clockwise(IconImage& image); // a quarter turn

} // namespace pixolant
