#include "document/picture_reduction.h"

#include <algorithm>
#include <vector>

#include "document/colour_match.h"

namespace pixolant {

namespace {

// Area-weighted boxes: source pixel i spans [i * side, (i + 1) * side) and
// new pixel x spans [x * source_side, (x + 1) * source_side) on a common
// scale. Each new pixel takes the value that covers most of its box; on a
// tie the one met first, from the box's top-left.
IconImage box_plurality(const std::vector<PixelValue>& source, int source_side, int side) {
    IconImage result(side);
    const int from = source_side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            long weights[highest_pixel_value + 1] = {};
            PixelValue order[highest_pixel_value + 1] = {};
            int seen = 0;
            // Rows stored bottom first: the box's top row is its last.
            int top = y * from / side;
            while (top + 1 < from && (top + 1) * side < (y + 1) * from) ++top;
            for (int sy = top; sy >= y * from / side; --sy)
                for (int sx = x * from / side; sx < from && sx * side < (x + 1) * from; ++sx) {
                    const int wx = std::min((sx + 1) * side, (x + 1) * from) - std::max(sx * side, x * from);
                    const int wy = std::min((sy + 1) * side, (y + 1) * from) - std::max(sy * side, y * from);
                    const PixelValue value = source[static_cast<std::size_t>(sy * from + sx)];
                    if (weights[value] == 0) order[seen++] = value;
                    weights[value] += static_cast<long>(wx) * wy;
                }
            PixelValue best = order[0];
            for (int i = 1; i < seen; ++i)
                if (weights[order[i]] > weights[best]) best = order[i];
            result.pixels[y * side + x] = best;
        }
    return result;
}

template <typename Sample> IconImage enlarge(int source_side, int side, Sample sample) {
    IconImage result(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            result.pixels[y * side + x] = sample((2 * x + 1) * source_side / (2 * side),
                                                     (2 * y + 1) * source_side / (2 * side));
    return result;
}

PixelValue nearest_value(const std::uint8_t* rgba, bool keep_mask) {
    if (rgba[3] * 2 < 255) return keep_mask ? screen_ink : 0;
    return nearest_standard_colour(rgba[0], rgba[1], rgba[2]);
}

} // namespace

IconImage resize_picture(const IconImage& source, int side) {
    const int from = source.side;
    if (side >= from) return enlarge(from, side, [&](int x, int y) { return source.pixels[y * from + x]; });
    return box_plurality(std::vector<PixelValue>(source.pixels.begin(), source.pixels.end()), from, side);
}

IconImage resize_pixels(const ImagePixels& source, int side, bool keep_mask) {
    const auto from = static_cast<int>(source.width);
    // The rows come top first; the picture's bottom first.
    auto at = [&](int x, int y) { return &source.rgba[static_cast<std::size_t>(((from - 1 - y) * from + x) * 4)]; };
    if (side >= from) return enlarge(from, side, [&](int x, int y) { return nearest_value(at(x, y), keep_mask); });
    std::vector<PixelValue> values(static_cast<std::size_t>(from * from));
    for (int y = 0; y < from; ++y)
        for (int x = 0; x < from; ++x) values[static_cast<std::size_t>(y * from + x)] = nearest_value(at(x, y), keep_mask);
    return box_plurality(values, from, side);
}

} // namespace pixolant
