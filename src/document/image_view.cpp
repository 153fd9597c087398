// Sums are kept in 64 bits: a box of 256 x 256 pixels of alpha 255 and colour
// 255 is below 2^33.
#include "document/image_view.h"

#include <algorithm>
#include <tuple>

#include "document/colour_match.h"

namespace pixolant {

namespace {

// An alpha of 128 counts as opaque, 127 as transparent.
constexpr std::uint8_t half_alpha = 128;

// Halves round up: a sum of 5 over 2 gives 3. The count must not be 0.
std::uint64_t rounded_mean(std::uint64_t sum, std::uint64_t count) {
    return (sum + count / 2) / count;
}

// Reduces one averaged pixel to a picture value. The nearest colour is needed below half alpha
// too, since under an AND mask it is what the screen is combined with; under an alpha channel it
// is discarded there.
PixelValue view_pixel(const std::uint8_t (&rgba)[4], Transparency transparency, bool keep_mask) {
    const EgaColour nearest = nearest_standard_colour(rgba[0], rgba[1], rgba[2]);
    if (rgba[3] >= half_alpha) return nearest;
    const bool masked_colour = transparency == Transparency::Mask;
    if (keep_mask) return masked_colour ? static_cast<PixelValue>(mask_bit | nearest) : screen_ink;
    return masked_colour ? nearest : 0;
}

std::uint32_t longer_side(const IconDirectoryImage& image) {
    return std::max(image.width, image.height);
}

} // namespace

// Picks a box that divides the side evenly where one is near enough. For 100, the least box is 3,
// which leaves a remainder, so 4 is taken and the view is 25 wide. For 97 nothing from 3 to 6
// divides, so the box falls back to 3 and the view is 33 wide, its last box one pixel across.
ViewScale view_scale(std::uint32_t side) {
    if (side <= largest_view_side) return {1, side};
    const std::uint32_t least = (side + largest_view_side - 1) / largest_view_side;
    std::uint32_t box = least;
    while (box <= 2 * least && side % box != 0) ++box;
    if (box > 2 * least) box = least;
    return {box, (side + box - 1) / box};
}

// Needs a picture with at least one pixel and an `rgba` of four bytes for each. The view is always
// square, its scale taken from the longer side.
IconImage view_picture(const ImagePixels& pixels, bool keep_mask) {
    const std::uint32_t longer = std::max(pixels.width, pixels.height);
    const ViewScale scale = view_scale(longer);
    IconImage view(static_cast<int>(scale.side));
    for (std::uint32_t y = 0; y < scale.side; ++y) {
        for (std::uint32_t x = 0; x < scale.side; ++x) {
            // The box within the square of the longer side; outside the picture transparent black.
            const std::uint32_t x_end = std::min(longer, (x + 1) * scale.box);
            // Cuts the last boxes short at the square's edge, so that pixels beyond it don't count
            // in the mean.
            const std::uint32_t y_end = std::min(longer, (y + 1) * scale.box);
            // Two colour sums run side by side, because whether the box has any alpha is known
            // only after its last pixel.
            std::uint64_t count = 0, alpha = 0, weighted[3] = {}, plain[3] = {};
            for (std::uint32_t sy = y * scale.box; sy < y_end; ++sy) {
                for (std::uint32_t sx = x * scale.box; sx < x_end; ++sx) {
                    // Counted before the test for lying outside the picture, so the empty part of
                    // the square lowers the alpha. Of four pixels, two opaque and two outside give
                    // (510 + 2) / 4 = 128, still opaque; one opaque gives 64, transparent.
                    ++count;
                    if (sx >= pixels.width || sy >= pixels.height) continue;
                    const std::uint8_t* p = pixels.rgba.data() + (std::size_t{sy} * pixels.width + sx) * 4;
                    alpha += p[3];
                    for (int c = 0; c < 3; ++c) {
                        // Weighting keeps hidden colours from bleeding in: opaque red beside fully
                        // transparent white stays pure red.
                        weighted[c] += std::uint64_t{p[c]} * p[3];
                        plain[c] += p[c];
                    }
                }
            }
            std::uint8_t rgba[4];
            // Dividing by the alpha sum is possible only when it is not 0. The plain mean still
            // matters then, as a masked pixel's colour takes part in what is drawn.
            for (int c = 0; c < 3; ++c)
                rgba[c] = static_cast<std::uint8_t>(alpha != 0 ? rounded_mean(weighted[c], alpha)
                                                               : rounded_mean(plain[c], count));
            rgba[3] = static_cast<std::uint8_t>(rounded_mean(alpha, count));
            mark_pixel(view, static_cast<int>(x), static_cast<int>(y),
                       view_pixel(rgba, pixels.transparency, keep_mask));
        }
    }
    return view;
}

bool decode_view(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image, bool keep_mask,
                 IconImage& view) {
    ImagePixels pixels;
    if (!decode_directory_image(bytes, count, image, pixels)) return false;
    view = view_picture(pixels, keep_mask);
    return true;
}

// `viewable` must have a mark for every image of the directory.
int best_view(const IconFileDirectory& directory, const std::vector<bool>& viewable) {
    int best = no_image;
    auto rank = [&](int i) {
        const IconDirectoryImage& image = directory.images[static_cast<std::size_t>(i)];
        // Tuples compare from the left and true ranks above false, so an 8-bit image of side 32
        // beats a 32-bit one of side 256. Depth and then size decide only among images on the same
        // side of the limit.
        return std::make_tuple(longer_side(image) <= largest_view_side, image.bit_count, longer_side(image));
    };
    for (int i = 0; i < static_cast<int>(directory.images.size()); ++i) {
        if (!viewable[static_cast<std::size_t>(i)]) continue;
        if (best == no_image || rank(i) > rank(best)) best = i;
    }
    return best;
}

} // namespace pixolant
