// Box filtering, separable: each source row is first averaged into the
// fitted width, then the rows into the fitted height, every source pixel
// counted by the share of its width and height that falls in an icon pixel.
// A picture smaller than the icon is enlarged by the same rule, which repeats
// its pixels (a 16 x 16 drawing stays crisp).
#include "document/picture_fit.h"

#include <algorithm>
#include <cmath>

namespace pixolant {

namespace {

constexpr float full_scale = 65535.0F;

const std::vector<float>& linear_table() {
    static const std::vector<float> table = [] {
        std::vector<float> values(65536);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double v = static_cast<double>(i) / 65535.0;
            values[i] = static_cast<float>(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return values;
    }();
    return table;
}

// The share of source pixel `s` (of `count`) that falls in target pixel `t`
// (of `fitted`): the overlap of [s, s+1) and [t, t+1) x count / fitted.
struct Span {
    std::uint32_t first, last; // the target pixels it touches
};

Span span_of(std::uint32_t s, std::uint32_t count, std::uint32_t fitted) {
    const double scale = static_cast<double>(fitted) / count;
    const auto first = static_cast<std::uint32_t>(std::floor(s * scale));
    const auto last = static_cast<std::uint32_t>(std::ceil((s + 1) * scale)) - 1;
    return {first, std::min(last, fitted - 1)};
}

float overlap(std::uint32_t s, std::uint32_t t, std::uint32_t count, std::uint32_t fitted) {
    const double scale = static_cast<double>(fitted) / count;
    const double begin = std::max<double>(s * scale, t), end = std::min<double>((s + 1) * scale, t + 1.0);
    return end > begin ? static_cast<float>(end - begin) : 0.0F;
}

} // namespace

float linear_of(std::uint16_t encoded) {
    return linear_table()[encoded];
}

std::uint16_t encoded_of(float linear) {
    const double v = std::clamp(static_cast<double>(linear), 0.0, 1.0);
    const double encoded = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<std::uint16_t>(std::lround(encoded * 65535.0));
}

PictureFitter::PictureFitter(std::uint32_t width, std::uint32_t height) : width_(width), height_(height) {
    const std::uint32_t side = static_cast<std::uint32_t>(icon_size);
    const std::uint32_t longer = std::max(width, height);
    const auto fitted_of = [&](std::uint32_t length) {
        return std::clamp<std::uint32_t>(static_cast<std::uint32_t>(std::lround(double(length) * side / longer)),
                                         1, side);
    };
    box_width_ = fitted_of(width);
    box_height_ = fitted_of(height);
    row_.resize(box_width_);
    box_.assign(std::size_t{box_height_} * box_width_, Sums{});
}

void PictureFitter::add_row(const std::uint16_t* rgba) {
    const std::uint32_t y = next_row_++;
    // The row averaged into the fitted width.
    std::fill(row_.begin(), row_.end(), Sums{});
    for (std::uint32_t x = 0; x < width_; ++x) {
        const std::uint16_t* pixel = &rgba[std::size_t{x} * 4];
        const float alpha = pixel[3] / full_scale;
        const Sums sample = {linear_of(pixel[0]) * alpha, linear_of(pixel[1]) * alpha, linear_of(pixel[2]) * alpha,
                             alpha};
        const Span span = span_of(x, width_, box_width_);
        for (std::uint32_t t = span.first; t <= span.last; ++t) {
            const float weight = overlap(x, t, width_, box_width_);
            Sums& sum = row_[t];
            for (std::size_t c = 0; c < 4; ++c) sum[c] += sample[c] * weight;
        }
    }
    // Then into the fitted height. Shares are measured in icon pixels, so
    // those of each icon pixel add up to 1.
    const Span span = span_of(y, height_, box_height_);
    for (std::uint32_t t = span.first; t <= span.last; ++t) {
        const float weight = overlap(y, t, height_, box_height_);
        for (std::uint32_t x = 0; x < box_width_; ++x) {
            const Sums& row = row_[x];
            Sums& sum = box_[std::size_t{t} * box_width_ + x];
            for (std::size_t c = 0; c < 4; ++c) sum[c] += row[c] * weight;
        }
    }
}

void PictureFitter::finish(IconPicture& fitted) const {
    const std::uint32_t side = static_cast<std::uint32_t>(icon_size);
    std::fill(std::begin(fitted.rgba), std::end(fitted.rgba), std::uint16_t{0});
    const std::uint32_t left = (side - box_width_) / 2, top = (side - box_height_) / 2;
    for (std::uint32_t y = 0; y < box_height_; ++y) {
        for (std::uint32_t x = 0; x < box_width_; ++x) {
            const Sums& sum = box_[std::size_t{y} * box_width_ + x];
            std::uint16_t* out = &fitted.rgba[(std::size_t{top + y} * side + left + x) * 4];
            const float alpha = sum[3]; // the weights of an icon pixel add up to 1
            out[3] = static_cast<std::uint16_t>(std::lround(std::clamp(alpha, 0.0F, 1.0F) * full_scale));
            if (sum[3] <= 0.0F) continue; // fully transparent: black
            for (std::size_t c = 0; c < 3; ++c) out[c] = encoded_of(sum[c] / sum[3]);
        }
    }
}

} // namespace pixolant
