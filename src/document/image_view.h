#pragma once
// Views: the images of a file that the editor cannot edit (1, 8, 16, 24 and
// 32-bit bitmaps, PNGs, 16-colour ones of other sides), shown read-only in
// the nearest standard colours on the grid.
//
// A side above 48 has no whole pitch on the grid, so the view averages boxes
// of k x k pixels, k the first divisor of the side from ceil(side / 48) to
// twice that (256 and 128 show at 32, 96 at 48), else ceil(side / 48) with
// the last boxes short: the whole picture stays in sight, as a desktop
// shrinks an icon, rather than its corner alone. A box's alpha is the mean of
// its pixels' alphas, its colour their mean weighted by alpha (plain when all
// are transparent). A picture that is not square is shown in the top-left of
// the square of its longer side, the rest transparent.
//
// A pixel of alpha at least half is the nearest standard colour. One below
// half, with the mask kept (--transparency), is the screen ink, or under an
// AND mask (no alpha channel) the screen exclusive-or its nearest colour, as
// a 16-colour image's masked pixel; without it, black, or under an AND mask
// its nearest colour, as a 16-colour image loads with its mask dropped.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/icon.h"
#include "document/icon_directory.h"
#include "document/image_pixels.h"

namespace pixolant {

inline constexpr std::uint32_t largest_view_side = 48;

struct ViewScale {
    std::uint32_t box;  // source pixels a side of a view pixel averages
    std::uint32_t side; // of the view
};

// For a picture whose longer side is `side` (1..view_side_limit).
ViewScale view_scale(std::uint32_t side);

// Pure: the view of `pixels`.
IconImage view_picture(const ImagePixels& pixels, bool keep_mask);

// Pure: the view of image `image` of the `count` bytes; false when it cannot
// be decoded.
bool decode_view(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image, bool keep_mask,
                 IconImage& view);

// The image a file without an editable one opens on: of those `viewable`
// marks, the ones of sides up to 48 before larger ones, then the most bits a
// pixel, then the longest side, then directory order; no_image when none.
int best_view(const IconFileDirectory& directory, const std::vector<bool>& viewable);

} // namespace pixolant
