#include "document/picture_reduction.h"

#include <algorithm>
#include <vector>

#include "document/colour_match.h"
#include "document/picture_fit.h"

namespace pixolant {

namespace {

// Pixels in linear light, premultiplied by alpha (0..1). Every picture here
// is indexed bottom row first, as stored.
struct LinearPixel {
    float red, green, blue, alpha;
};

LinearPixel linear_pixel(const std::uint8_t* rgb, std::uint8_t alpha) {
    const float a = static_cast<float>(alpha) / 255.0f;
    return {linear_of(static_cast<std::uint16_t>(rgb[0] * 257)) * a,
            linear_of(static_cast<std::uint16_t>(rgb[1] * 257)) * a,
            linear_of(static_cast<std::uint16_t>(rgb[2] * 257)) * a, a};
}

std::uint8_t encoded_channel(float premultiplied, float alpha) {
    return static_cast<std::uint8_t>((encoded_of(premultiplied / alpha) + 128) / 257);
}

// Area-weighted boxes: source pixel i spans [i * side, (i + 1) * side) and
// new pixel x spans [x * source_side, (x + 1) * source_side) on a common scale.
IconImage box_average(const std::vector<LinearPixel>& source, int source_side, int side, bool keep_mask) {
    IconImage result(side);
    const int from = source_side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            LinearPixel sum{0, 0, 0, 0};
            for (int sy = y * from / side; sy < from && sy * side < (y + 1) * from; ++sy)
                for (int sx = x * from / side; sx < from && sx * side < (x + 1) * from; ++sx) {
                    const int wx = std::min((sx + 1) * side, (x + 1) * from) - std::max(sx * side, x * from);
                    const int wy = std::min((sy + 1) * side, (y + 1) * from) - std::max(sy * side, y * from);
                    const auto weight = static_cast<float>(wx * wy);
                    const LinearPixel& p = source[static_cast<std::size_t>(sy * from + sx)];
                    sum.red += p.red * weight;
                    sum.green += p.green * weight;
                    sum.blue += p.blue * weight;
                    sum.alpha += p.alpha * weight;
                }
            const auto area = static_cast<float>(from * from);
            PixelValue value = keep_mask ? screen_ink : 0;
            if (sum.alpha * 2 >= area)
                value = nearest_standard_colour(encoded_channel(sum.red, sum.alpha),
                                                encoded_channel(sum.green, sum.alpha),
                                                encoded_channel(sum.blue, sum.alpha));
            result.pixels[y * side + x] = value;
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

IconImage resize_picture(const IconImage& source, int side, bool keep_mask) {
    const int from = source.side;
    if (side >= from) return enlarge(from, side, [&](int x, int y) { return source.pixels[y * from + x]; });
    std::vector<LinearPixel> linear(static_cast<std::size_t>(from * from));
    for (std::size_t i = 0; i < linear.size(); ++i) {
        const PixelValue value = source.pixels[i];
        linear[i] = linear_pixel(standard_rgb[colour_part(value)], is_masked(value) ? 0 : 255);
    }
    return box_average(linear, from, side, keep_mask);
}

IconImage resize_pixels(const ImagePixels& source, int side, bool keep_mask) {
    const auto from = static_cast<int>(source.width);
    // The rows come top first; the picture's bottom first.
    auto at = [&](int x, int y) { return &source.rgba[static_cast<std::size_t>(((from - 1 - y) * from + x) * 4)]; };
    if (side >= from) return enlarge(from, side, [&](int x, int y) { return nearest_value(at(x, y), keep_mask); });
    std::vector<LinearPixel> linear(static_cast<std::size_t>(from * from));
    for (int y = 0; y < from; ++y)
        for (int x = 0; x < from; ++x) linear[static_cast<std::size_t>(y * from + x)] = linear_pixel(at(x, y), at(x, y)[3]);
    return box_average(linear, from, side, keep_mask);
}

} // namespace pixolant
