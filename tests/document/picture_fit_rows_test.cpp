// --fit reads a picture a row at a time; the icon it makes is the one the
// fit over the whole decoded picture made before, byte for byte, for every
// kind of PNG and shape of picture, with and without --dither, whether the
// file comes at once or in blocks. The reference below is that whole-picture
// fit as it stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "document/icon_png.h"
#include "document/picture_fit.h"
#include "platform/png/png_bytes.h"
#include "support/document_png.h"

using namespace pixolant;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Sums = std::array<float, 4>;

struct Span {
    std::uint32_t first, last;
};

// Source pixel s covers s * scale to (s + 1) * scale on the fitted axis, and the floor and ceiling
// of those ends give the cells it touches. With 33 pixels on 32 cells the scale is 0.9697, so
// pixel 1 covers 0.9697 to 1.9394 and touches cells 0 and 1.
Span span_of(std::uint32_t s, std::uint32_t count, std::uint32_t fitted) {
    const double scale = static_cast<double>(fitted) / count;
    const auto first = static_cast<std::uint32_t>(std::floor(s * scale));
    const auto last = static_cast<std::uint32_t>(std::ceil((s + 1) * scale)) - 1;
    // Rounding in the product can lift the last pixel's end just above `fitted`, which would name
    // a cell past the edge; the min keeps it inside.
    return {first, std::min(last, fitted - 1)};
}

// Gives the length of cell t that source pixel s covers. Over the pixels of a line these lengths
// add up to 1 for a cell, apart from rounding, so the weighted sums are averages without a later
// division. Pixel 1 of 33 gives 0.0303 to cell 0 and 0.9394 to cell 1.
float overlap(std::uint32_t s, std::uint32_t t, std::uint32_t count, std::uint32_t fitted) {
    const double scale = static_cast<double>(fitted) / count;
    const double begin = std::max<double>(s * scale, t), end = std::min<double>((s + 1) * scale, t + 1.0);
    return end > begin ? static_cast<float>(end - begin) : 0.0F;
}

// The fit over the whole picture, every row's sums kept.
std::vector<std::uint16_t> whole_picture_fit(const std::vector<std::uint16_t>& rgba, std::uint32_t width,
                                             std::uint32_t height) {
    constexpr float full_scale = 65535.0F;
    const std::uint32_t side = icon_size;
    const std::uint32_t longer = std::max(width, height);
    // The longer side becomes 32 and the other keeps its proportion, rounded: 640 x 480 gives 32 x
    // 24. A very thin picture could round to 0, so the lower bound keeps one row or column.
    const auto fitted_of = [&](std::uint32_t length) {
        return std::clamp<std::uint32_t>(static_cast<std::uint32_t>(std::lround(double(length) * side / longer)),
                                         1, side);
    };
    const std::uint32_t box_width = fitted_of(width), box_height = fitted_of(height);
    // Each row is summed across first, and the rows are added together afterwards. Float addition
    // depends on its order, so regrouping the two passes could change the last bits of a sum and
    // with them the reference.
    std::vector<Sums> rows(std::size_t{height} * box_width, Sums{});
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint16_t* pixel = &rgba[(std::size_t{y} * width + x) * 4];
            const float alpha = pixel[3] / full_scale;
            const Sums sample = {linear_of(pixel[0]) * alpha, linear_of(pixel[1]) * alpha,
                                 linear_of(pixel[2]) * alpha, alpha};
            const Span span = span_of(x, width, box_width);
            for (std::uint32_t t = span.first; t <= span.last; ++t) {
                const float weight = overlap(x, t, width, box_width);
                Sums& sum = rows[std::size_t{y} * box_width + t];
                for (std::size_t c = 0; c < 4; ++c) sum[c] += sample[c] * weight;
            }
        }
    std::vector<Sums> box(std::size_t{box_height} * box_width, Sums{});
    for (std::uint32_t y = 0; y < height; ++y) {
        const Span span = span_of(y, height, box_height);
        for (std::uint32_t t = span.first; t <= span.last; ++t) {
            const float weight = overlap(y, t, height, box_height);
            for (std::uint32_t x = 0; x < box_width; ++x) {
                const Sums& row = rows[std::size_t{y} * box_width + x];
                Sums& sum = box[std::size_t{t} * box_width + x];
                for (std::size_t c = 0; c < 4; ++c) sum[c] += row[c] * weight;
            }
        }
    }
    std::vector<std::uint16_t> fitted(std::size_t{icon_pixels} * 4, 0);
    // An odd remainder leaves the extra line at the right or the bottom: 100 x 3 fits to 32 x 1,
    // so `top` is 31 / 2 = 15 and 16 rows remain below.
    const std::uint32_t left = (side - box_width) / 2, top = (side - box_height) / 2;
    for (std::uint32_t y = 0; y < box_height; ++y)
        for (std::uint32_t x = 0; x < box_width; ++x) {
            const Sums& sum = box[std::size_t{y} * box_width + x];
            std::uint16_t* out = &fitted[(std::size_t{top + y} * side + left + x) * 4];
            out[3] = static_cast<std::uint16_t>(std::lround(std::clamp(sum[3], 0.0F, 1.0F) * full_scale));
            // Without alpha there is no colour to recover and the division below would be by zero;
            // the three colour samples stay 0.
            if (sum[3] <= 0.0F) continue;
            for (std::size_t c = 0; c < 3; ++c) out[c] = encoded_of(sum[c] / sum[3]);
        }
    return fitted;
}

// The icon as it was made: the whole picture decoded and fitted, then
// matched to the colours as any 32 x 32 picture is.
Bytes icon_made_whole(const Bytes& png, bool dither) {
    DecodedPng decoded;
    EXPECT_EQ(decode_png(png.data(), png.size(), fit_pixel_limit, nullptr, decoded).outcome,
              PngDecodeOutcome::Decoded);
    // The fitted picture is written as a PNG and read again with the fit turned off, so that it
    // passes through the ordinary 32 x 32 import, dithering included.
    const Bytes fitted = icon_test::png_of_16_bit_rgba(
        icon_size, icon_size, whole_picture_fit(decoded.rgba, decoded.width, decoded.height));
    const IconPngImport imported = import_icon_png(fitted.data(), fitted.size(), {strict_rules, false, dither});
    EXPECT_EQ(imported.outcome, PngImportOutcome::Approximated);
    return Bytes(imported.icon.begin(), imported.icon.end());
}

Bytes icon_fed_in_blocks(const Bytes& png, bool dither, std::size_t block) {
    PngFitImport fitting({strict_rules, true, dither});
    for (std::size_t at = 0; at < png.size() && fitting.feed(png.data() + at, std::min(block, png.size() - at));)
        at += block;
    const IconPngImport imported = fitting.finish();
    EXPECT_EQ(imported.outcome, PngImportOutcome::Approximated) << imported.reason;
    return Bytes(imported.icon.begin(), imported.icon.end());
}

TEST(FitByRows, MakesTheIconTheWholePictureMade) {
    // The members are the name, the PNG colour type, the bit depth and whether it is interlaced.
    // An interlaced file spreads its rows over seven passes, so a fit by rows cannot simply take
    // them in file order.
    const icon_test::PngKind kinds[] = {
        {"grey 8", 0, 8, false},       {"grey alpha 16 interlaced", 4, 16, true}, {"RGB 8 interlaced", 2, 8, true},
        {"RGB 16", 2, 16, false},      {"RGBA 8", 6, 8, false},                   {"RGBA 8 interlaced", 6, 8, true},
        {"RGBA 16 interlaced", 6, 16, true},
    };
    // These take in enlarging by whole factors (1 x 1, 16 x 16), cells shared in fractions (33 x
    // 31), a short side of one row or column (100 x 3, 3 x 100) and strong reduction (640 x 480).
    const std::pair<int, int> sizes[] = {{1, 1},   {16, 16}, {31, 32}, {33, 31},
                                         {100, 3}, {3, 100}, {257, 129}, {640, 480}};
    for (const auto& [width, height] : sizes) {
        icon_test::RgbaPicture picture{width, height, {}};
        // Alpha is 0 where (x + 3 * y) % 9 is 0 and 192 to 255 elsewhere, so a reduced picture
        // mixes empty and visible pixels within a cell.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.rgba.insert(picture.rgba.end(),
                                    {std::uint8_t(x * 255 / width), std::uint8_t((x ^ y) * 37),
                                     std::uint8_t(y * 255 / height), std::uint8_t((x + 3 * y) % 9 == 0 ? 0 : 255 - x % 64)});
        for (const auto& kind : kinds)
            for (const bool dither : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(width) + " x " + std::to_string(height) +
                             (dither ? " dithered" : ""));
                const Bytes png = icon_test::png_of_kind(picture, kind);
                ASSERT_FALSE(png.empty());
                const Bytes whole = icon_made_whole(png, dither);
                const IconPngImport at_once = import_icon_png(png.data(), png.size(), {strict_rules, true, dither});
                EXPECT_EQ(Bytes(at_once.icon.begin(), at_once.icon.end()), whole);
                EXPECT_EQ(icon_fed_in_blocks(png, dither, 97), whole);
            }
    }
}

// The exported form of 32 x 32 still comes back as the icon it was, also
// fed a few bytes at a time.
TEST(FitByRows, TakesTheExportedFormAsItStands) {
    const Bytes icon = [] {
        IconFileBytes file = encode_icon_bytes(IconImage{}, variant_a);
        return Bytes(file.begin(), file.end());
    }();
    const IconPngExport exported = export_icon_png(icon.data(), icon.size());
    PngFitImport fitting({strict_rules, true, false});
    // Seven bytes are fewer than the eight of the PNG signature and the eight of a chunk's length
    // and type, so those are split between calls.
    for (std::size_t at = 0; at < exported.png.size(); at += 7)
        fitting.feed(exported.png.data() + at, std::min<std::size_t>(7, exported.png.size() - at));
    const IconPngImport imported = fitting.finish();
    EXPECT_EQ(imported.outcome, PngImportOutcome::Exact);
    EXPECT_EQ(Bytes(imported.icon.begin(), imported.icon.end()), icon);
}

} // namespace
