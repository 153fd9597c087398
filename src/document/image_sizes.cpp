/*
 * Answers questions about the square images of a file from its directory, and decodes pixels only
 * to find stale ones. For those, the first editable image of each desktop side becomes a reference
 * view, and every deeper image of that side is decoded to the same kind of view and compared with
 * it pixel by pixel. The desktop's choice needs the directory alone: one pass settles the best
 * width, a second the deepest image of that width. Nothing is kept between calls.
 */
#include "document/image_sizes.h"

#include <iterator>

#include "document/icon.h"
#include "document/image_view.h"

namespace pixolant {

namespace {

bool square_of(const IconDirectoryImage& image, int side) {
    return image.width == static_cast<std::uint32_t>(side) && image.height == static_cast<std::uint32_t>(side);
}

// The first match in directory order stands for its side, so later editable images of the same
// side are neither compared nor used as reference.
int first_editable(const IconFileDirectory& directory, int side) {
    for (std::size_t i = 0; i < directory.images.size(); ++i)
        if (directory.images[i].editable && square_of(directory.images[i], side)) return static_cast<int>(i);
    return no_image;
}

bool deeper_kind(const IconDirectoryImage& image) {
    return image.inside && (image.format == ImageFormat::Png ||
                            (image.format == ImageFormat::Bitmap && image.bit_count >= 8));
}

// Walks the pixels of `a` and reads `b` at the same indexes, so `b` must hold at least as many.
// Pairs that are both masked are skipped whatever their colours; a masked and an opaque pixel
// differ as values and count.
int differing_pixels(const IconImage& a, const IconImage& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const PixelValue p = a.pixels[i], q = b.pixels[i];
        if (is_masked(p) && is_masked(q)) continue;
        count += p != q;
    }
    return count;
}

} // namespace

std::vector<int> sixteen_colour_sides_lacking(const IconFileDirectory& directory) {
    std::vector<int> lacking;
    for (const int side : desktop_sides)
        if (first_editable(directory, side) == no_image) lacking.push_back(side);
    return lacking;
}

std::vector<StaleImage> stale_images(const std::uint8_t* bytes, std::size_t count,
                                     const IconFileDirectory& directory) {
    // With the mask dropped, a transparent pixel would turn into a plain colour and could match an
    // opaque one, hiding a change of shape.
    constexpr bool keep_mask = true;
    std::vector<StaleImage> stale;
    IconImage reference[std::size(desktop_sides)];
    bool decoded[std::size(desktop_sides)] = {};
    // Each reference is decoded once, before the images are walked. A side without an editable
    // image, or whose image fails to decode, stays unmarked, and nothing of that side is reported.
    for (std::size_t s = 0; s < std::size(desktop_sides); ++s) {
        const int edited = first_editable(directory, desktop_sides[s]);
        decoded[s] = edited != no_image &&
                     decode_view(bytes, count, directory.images[static_cast<std::size_t>(edited)], keep_mask,
                                 reference[s]);
    }
    for (std::size_t i = 0; i < directory.images.size(); ++i) {
        const IconDirectoryImage& image = directory.images[i];
        if (!deeper_kind(image)) continue;
        for (std::size_t s = 0; s < std::size(desktop_sides); ++s) {
            // The desktop sides differ from one another, so an image passes this test for one of
            // them at most.
            if (!decoded[s] || !square_of(image, desktop_sides[s])) continue;
            IconImage view;
            if (!decode_view(bytes, count, image, keep_mask, view)) break;
            const int differing = differing_pixels(reference[s], view);
            if (differing > 0) stale.push_back({static_cast<int>(i), differing});
        }
    }
    return stale;
}

DesktopPick desktop_pick(const IconFileDirectory& directory, int side) {
    const auto wanted = static_cast<std::uint32_t>(side);
    // The side that fits best: exact, else the smallest above, else the largest below.
    std::uint32_t best_side = 0;
    // Tells whether a width should replace the best so far, 0 meaning none yet. For a wanted 32
    // and widths 16, 64, 48 in turn, 16 is taken first, 64 replaces it as any larger side beats a
    // smaller one, and 48 replaces 64 as the nearer above. An exact 32 would then win and stay.
    auto better_side = [&](std::uint32_t candidate) {
        if (best_side == 0 || candidate == wanted) return best_side != wanted;
        if (best_side == wanted) return false;
        if (candidate > wanted) return best_side < wanted || candidate < best_side;
        return best_side < wanted && candidate > best_side;
    };
    for (const IconDirectoryImage& image : directory.images) {
        if (image.format == ImageFormat::Unknown || image.width == 0) continue;
        if (better_side(image.width)) best_side = image.width;
    }
    // The fit means something only with an image; when none was read, Exact is just a filler
    // beside no_image.
    DesktopPick pick{no_image, PickFit::Exact};
    if (best_side == 0) return pick;
    for (std::size_t i = 0; i < directory.images.size(); ++i) {
        const IconDirectoryImage& image = directory.images[i];
        if (image.format == ImageFormat::Unknown || image.width != best_side) continue;
        // The comparison is strict, so of two images with equal depth the earlier one is kept.
        if (pick.image == no_image || image.bit_count > directory.images[static_cast<std::size_t>(pick.image)].bit_count)
            pick.image = static_cast<int>(i);
    }
    pick.fit = best_side == wanted ? PickFit::Exact : best_side > wanted ? PickFit::ScaledDown : PickFit::ScaledUp;
    return pick;
}

} // namespace pixolant
