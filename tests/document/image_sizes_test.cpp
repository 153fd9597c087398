// The sizes a desktop asks for: the 16-colour sides a file lacks, the images
// of other depths that no longer show its 16-colour image (stale), and the
// image a desktop picks for 16, 32 and 48 pixels, over small files composed
// from the published layout.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "document/colour_match.h"
#include "document/icon.h"
#include "document/image_sizes.h"
#include "support/multi_icon_bytes.h"

using namespace pixolant;

namespace {

using icon_test::Bytes;

// A pixel as composed: a standard colour, or masked over one (transparent,
// or under a mask of 4 or 8 bits the screen exclusive-or that colour).
struct Pixel {
    std::uint8_t colour;
    bool masked;
};
// Of x and y, y counting rows from the bottom as the file stores them.
using Picture = std::function<Pixel(int x, int y)>;

// An asymmetric picture of every colour and some masked pixels, over black
// (transparent) and white (inverse).
Pixel pattern(int x, int y) {
    const auto colour = static_cast<std::uint8_t>((x * 3 + y * 5 + x * y) % 16);
    const bool masked = (x + 2 * y) % 7 == 0;
    return {masked ? static_cast<std::uint8_t>((x % 2) * 15) : colour, masked};
}

void append_le(Bytes& out, std::size_t size, std::uint32_t value) {
    for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A bitmap image of `bits` 4, 8 or 32: at 4 and 8 the standard colours as its
// first 16 entries; at 32 alpha 0 where masked (its colour then black, so
// that a transparent pixel agrees whatever its colour), `alpha` elsewhere.
Bytes dib(int side, int bits, const Picture& picture, std::uint8_t alpha = 255) {
    Bytes image;
    append_le(image, 4, 40);
    append_le(image, 4, static_cast<std::uint32_t>(side));
    append_le(image, 4, static_cast<std::uint32_t>(2 * side));
    append_le(image, 2, 1);
    append_le(image, 2, static_cast<std::uint32_t>(bits));
    for (int i = 0; i < 6; ++i) append_le(image, 4, 0);
    const int colours = bits <= 8 ? 1 << bits : 0;
    for (int i = 0; i < colours; ++i) {
        const std::uint8_t* rgb = standard_rgb[i % 16];
        image.insert(image.end(), {rgb[2], rgb[1], rgb[0], 0});
    }
    for (int y = 0; y < side; ++y) {
        Bytes row;
        for (int x = 0; x < side; ++x) {
            const Pixel p = picture(x, y);
            if (bits == 4) {
                if (x % 2 == 0) row.push_back(static_cast<std::uint8_t>(p.colour << 4));
                else row.back() |= p.colour;
            } else if (bits == 8) {
                row.push_back(p.colour);
            } else {
                const std::uint8_t* rgb = standard_rgb[p.masked ? 0 : p.colour];
                row.insert(row.end(), {rgb[2], rgb[1], rgb[0], p.masked ? std::uint8_t{0} : alpha});
            }
        }
        while (row.size() % 4 != 0) row.push_back(0);
        image.insert(image.end(), row.begin(), row.end());
    }
    for (int y = 0; y < side; ++y) {
        Bytes row((static_cast<std::size_t>(side) + 31) / 32 * 4, 0);
        for (int x = 0; x < side; ++x)
            if (picture(x, y).masked) row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        image.insert(image.end(), row.begin(), row.end());
    }
    return image;
}

// The pattern with the pixels at (x, y) of `changed` replaced.
Picture changed(std::vector<std::pair<std::pair<int, int>, Pixel>> pixels) {
    return [pixels](int x, int y) {
        for (const auto& [at, pixel] : pixels)
            if (at == std::pair{x, y}) return pixel;
        return pattern(x, y);
    };
}

struct Pick {
    int image;
    PickFit fit;
};

struct Case {
    const char* name;
    std::vector<Bytes> images;
    std::vector<int> lacking;
    std::vector<std::pair<int, int>> stale; // image, differing pixels
    Pick picks[3];                          // for 16, 32, 48
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr PickFit exact = PickFit::Exact, down = PickFit::ScaledDown, up = PickFit::ScaledUp;

const Pixel red{4, false}, opaque_black{0, false}, transparent{0, true}, inverse{15, true};

std::vector<Case> cases() {
    return {
        {"OnlyThirtyTwoSixteenColour", {dib(32, 4, pattern)}, {16, 48}, {},
         {{0, down}, {0, exact}, {0, up}}},
        {"EveryDepthInStep",
         {dib(16, 4, pattern), dib(32, 4, pattern), dib(32, 8, pattern), dib(32, 32, pattern), dib(48, 4, pattern),
          dib(48, 8, pattern)},
         {}, {}, {{0, exact}, {3, exact}, {5, exact}}},
        {"EightBitOnePixelRepainted",
         {dib(32, 4, pattern), dib(32, 8, changed({{{3, 5}, red}}))}, {16, 48}, {{1, 1}},
         {{1, down}, {1, exact}, {1, up}}},
        // One masked pixel made opaque, one opaque made transparent.
        {"ThirtyTwoBitTransparencyMoved",
         {dib(16, 32, changed({{{0, 0}, opaque_black}, {{1, 0}, transparent}})), dib(16, 4, pattern)}, {32, 48},
         {{0, 2}}, {{0, exact}, {0, up}, {0, up}}},
        // An inverse pixel agrees with a transparent one; alpha 128 is opaque.
        {"TransparentPixelsAgreeWhateverTheirColour",
         {dib(16, 4, changed({{{2, 0}, inverse}})), dib(16, 32, changed({{{2, 0}, transparent}}), 128)}, {32, 48},
         {}, {{1, exact}, {1, up}, {1, up}}},
        {"AlphaBelowHalfIsTransparent", {dib(16, 4, pattern), dib(16, 32, pattern, 127)}, {32, 48},
         {{1, 16 * 16 - 37}}, {{1, exact}, {1, up}, {1, up}}},
        // Of a side without a 16-colour image nothing is stale; an
        // undecodable PNG neither.
        {"NothingToCompareWith",
         {dib(32, 4, pattern), dib(16, 8, changed({{{0, 1}, red}})), icon_test::png_image_stub(32)}, {16, 48}, {},
         {{1, exact}, {2, exact}, {2, up}}},
        // The most bits of the side, the first on a tie; else the next larger side.
        {"PicksTheDeepestOfTheNearestLargerSide",
         {dib(16, 8, pattern), dib(16, 32, pattern), dib(32, 4, pattern), dib(64, 8, pattern),
          dib(128, 32, pattern), dib(64, 32, pattern), dib(64, 32, pattern)},
         {16, 48}, {}, {{1, exact}, {2, exact}, {5, down}}},
    };
}

class DesktopSizes : public ::testing::TestWithParam<Case> {};

TEST_P(DesktopSizes, LackingStaleAndPicked) {
    const Case& c = GetParam();
    const Bytes file = icon_test::multi_icon_file(c.images);
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size());
    ASSERT_EQ(directory.outcome, DirectoryOutcome::Read);
    EXPECT_EQ(sixteen_colour_sides_lacking(directory), c.lacking);
    std::vector<std::pair<int, int>> stale;
    for (const StaleImage& image : stale_images(file.data(), file.size(), directory))
        stale.emplace_back(image.image, image.differing);
    EXPECT_EQ(stale, c.stale);
    for (std::size_t s = 0; s < 3; ++s) {
        const DesktopPick pick = desktop_pick(directory, desktop_sides[s]);
        EXPECT_EQ(pick.image, c.picks[s].image) << desktop_sides[s];
        EXPECT_EQ(pick.fit, c.picks[s].fit) << desktop_sides[s];
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DesktopSizes, ::testing::ValuesIn(cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(DesktopSizes, AFileWithoutImagesPicksNone) {
    const Bytes file = icon_test::multi_icon_file({});
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size());
    EXPECT_EQ(sixteen_colour_sides_lacking(directory), (std::vector<int>{16, 32, 48}));
    EXPECT_TRUE(stale_images(file.data(), file.size(), directory).empty());
    EXPECT_EQ(desktop_pick(directory, 32).image, no_image);
}

} // namespace
