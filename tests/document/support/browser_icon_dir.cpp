/*
 * Makes icon files whose picture depends only on a seed. IconDirectory writes them under given or
 * numbered names, with the number as the seed, so a test can work out any pixel again from
 * test_icon_pixel.
 */
#include "support/browser_icon_dir.h"

#include <cstdio>

#include "support/icon_scratch.h"

using namespace pixolant;

EgaColour test_icon_pixel(int seed, int x, int y) {
    // Pixel (5, 4) of seed 1 is 15 + 20 + 7 + 20 % 11 = 51, and 51 % 16 = 3.
    return static_cast<EgaColour>((x * 3 + y * 5 + seed * 7 + (x * y) % 11) % 16);
}

std::string test_icon_bytes(int seed) {
    IconImage image{};
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x)
            image.pixels[pixel_index(x, y)] = test_icon_pixel(seed, x, y);
    return encoded_icon(image);
}

void IconDirectory::add_icon(const std::string& name, int seed) const {
    write(name, test_icon_bytes(seed));
}

void IconDirectory::add_numbered_icons(int count) const {
    for (int n = 0; n < count; ++n) add_icon(numbered_icon_name(n) + ".ICO", n);
}

std::string numbered_icon_name(int number) {
    char name[16];
    // The width 4 is a minimum: 12345 gives ICON12345.
    std::snprintf(name, sizeof name, "ICON%04d", number);
    return name;
}
