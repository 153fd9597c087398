/*
 * Gives tests a fixed picture they can build again as the expected result, and a comparison by
 * IconImage's own equality.
 */
#include "support/editsave_icons.h"

using namespace pixolant;

IconImage patterned_image() {
    IconImage image{};
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x)
            image.pixels[pixel_index(x, y)] = static_cast<EgaColour>((3 * x + 5 * y + x * y) % 16);
    return image;
}

bool same_image(const IconImage& a, const IconImage& b) {
    return a == b;
}
