// Palettes that are not one of the five the program knows. Windows and many
// editors write the standard colours in their own order (the greys the other
// way round, most often); that order is a permutation and can be written back.
// Any other palette is shown through the nearest standard colours.
#include "document/colour_match.h"

namespace pixolant {

// clang-format off
const std::uint8_t standard_rgb[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x80}, {0x00, 0x80, 0x00}, {0x00, 0x80, 0x80},
    {0x80, 0x00, 0x00}, {0x80, 0x00, 0x80}, {0x80, 0x80, 0x00}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0x00, 0x00, 0xFF}, {0x00, 0xFF, 0x00}, {0x00, 0xFF, 0xFF},
    {0xFF, 0x00, 0x00}, {0xFF, 0x00, 0xFF}, {0xFF, 0xFF, 0x00}, {0xFF, 0xFF, 0xFF},
};
// clang-format on

namespace {

constexpr std::size_t entry_size = 4;

long squared_distance(const std::uint8_t* entry, const std::uint8_t (&rgb)[3]) {
    long sum = 0;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        // The file stores blue, green, red.
        const long difference = long{entry[2 - channel]} - long{rgb[channel]};
        sum += difference * difference;
    }
    return sum;
}

long rgb_distance(const std::uint8_t (&a)[3], const std::uint8_t (&b)[3]) {
    long sum = 0;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const long difference = long{a[channel]} - long{b[channel]};
        sum += difference * difference;
    }
    return sum;
}

} // namespace

bool standard_colour_order(const std::uint8_t* palette, ColourMap& order) {
    bool used[16] = {};
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint8_t* entry = palette + entry_size * i;
        std::size_t colour = 0;
        while (colour < 16 && squared_distance(entry, standard_rgb[colour]) != 0) ++colour;
        if (colour == 16 || used[colour]) return false;
        used[colour] = true;
        order[i] = static_cast<std::uint16_t>(colour);
    }
    return true;
}

std::uint8_t nearest_standard_colour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const std::uint8_t rgb[3] = {red, green, blue};
    std::uint8_t best = 0;
    for (std::uint8_t colour = 1; colour < 16; ++colour)
        if (rgb_distance(rgb, standard_rgb[colour]) < rgb_distance(rgb, standard_rgb[best])) best = colour;
    return best;
}

ColourMap nearest_standard_colours(const std::uint8_t* palette) {
    ColourMap map{};
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint8_t* entry = palette + entry_size * i;
        map[i] = nearest_standard_colour(entry[2], entry[1], entry[0]); // the file stores blue, green, red
    }
    return map;
}

void write_palette_in_order(const ColourMap& order, std::uint8_t* palette) {
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint8_t(&rgb)[3] = standard_rgb[order[i] & 0x0Fu];
        std::uint8_t* entry = palette + entry_size * i;
        entry[0] = rgb[2];
        entry[1] = rgb[1];
        entry[2] = rgb[0];
        entry[3] = 0;
    }
}

} // namespace pixolant
