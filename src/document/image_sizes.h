#pragma once
// What a file holds of the sizes a desktop asks for (16, 32 and 48 pixels):
// the 16-colour sizes it lacks, the images of other depths that no longer
// show its 16-colour image of their size, and the image a desktop picks.
// Pure functions over a file's bytes and its directory.
//
// Stale: an image of 8 bits a pixel or more (or a PNG), square of a side with
// a 16-colour image, whose view (document/image_view.h: the nearest standard
// colours, alpha below half or the AND mask transparent) differs from the
// view of the first 16-colour image of that side in some pixel: one
// transparent and the other not, or both opaque in different colours. Two
// transparent pixels agree whatever their colours, so an inverse pixel
// agrees with any transparent one.
//
// The pick follows the published rule of Windows' icon loading for a display
// of 32 bits (LoadIconWithScaleDown, LookupIconIdFromDirectoryEx): the image
// of exactly the side asked for, else the smallest larger one scaled down,
// else the largest smaller one scaled up; among images of that side the one of
// the most bits a pixel, the first in directory order on a tie. Sides are the
// images' own widths; only images whose header was read take part.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/icon_directory.h"

namespace pixolant {

inline constexpr int desktop_sides[] = {16, 32, 48};

// Of desktop_sides, those without an editable (16-colour) image.
std::vector<int> sixteen_colour_sides_lacking(const IconFileDirectory& directory);

struct StaleImage {
    int image;      // index into directory.images
    int differing;  // pixels that differ from the 16-colour image
};

// In directory order; an image that cannot be decoded is left out.
std::vector<StaleImage> stale_images(const std::uint8_t* bytes, std::size_t count,
                                     const IconFileDirectory& directory);

enum class PickFit { Exact, ScaledDown, ScaledUp };

struct DesktopPick {
    int image; // no_image when the file holds no image that was read
    PickFit fit;
};

DesktopPick desktop_pick(const IconFileDirectory& directory, int side);

} // namespace pixolant
