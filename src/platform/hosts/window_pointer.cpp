#include "platform/hosts/window_pointer.h"

#include <algorithm>
#include <cstddef>

#include "platform/devices/ega_palette.h"

namespace pixolant {

/* A desktop's pointer can neither invert nor XOR the screen under it. The
   core cursors of X11 (XCreatePixmapCursor) have only a foreground, a
   background and transparent pixels, and its colour cursors (Render's ARGB
   cursors, which Xcursor and SDL make) are blended over the screen; SDL takes
   ARGB alone on every desktop. So the screen behind is fully transparent, as
   it is, and a pixel that XORs colour c onto the screen becomes a checker of
   what it gives over a black screen (c) and over a white one (15 XOR c), one
   picture pixel a square: the inverse a black and white checker, which shows
   on any background as the inverse does. No alpha between 0 and 255 is used,
   so straight and premultiplied alpha read alike. */

namespace {

constexpr std::uint8_t screen_behind = 16;
constexpr std::uint32_t opaque = 0xFF000000u;

std::uint32_t colour_argb(int colour) {
    const Rgb& rgb = ega_palette[colour & 15];
    return opaque | std::uint32_t{rgb.red} << 16 | std::uint32_t{rgb.green} << 8 | rgb.blue;
}

} // namespace

std::uint32_t pointer_pixel_argb(std::uint8_t value, int x, int y) {
    if (value < screen_behind) return colour_argb(value);
    if (value == screen_behind) return 0;
    const int xored = value & 15;
    return colour_argb((x + y) % 2 == 0 ? xored : 15 ^ xored);
}

PointerImage pointer_image(const PointerPicture& picture, int scale) {
    scale = std::max(scale, 1);
    const int side = std::max(picture.side, 1);
    PointerImage image;
    image.width = image.height = picture.side * scale;
    image.hot_x = std::clamp(picture.hot_x, 0, side - 1) * scale + scale / 2;
    image.hot_y = std::clamp(picture.hot_y, 0, side - 1) * scale + scale / 2;
    image.argb.resize(std::size_t(image.width) * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int px = x / scale, py = y / scale;
            const std::uint8_t value = picture.pixels[std::size_t(py) * std::size_t(picture.side) + std::size_t(px)];
            image.argb[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] = pointer_pixel_argb(value, px, py);
        }
    return image;
}

bool in_pointer_area(const PointerPicture& picture, int x, int y) {
    return x >= picture.left && x <= picture.right && y >= picture.top && y <= picture.bottom;
}

} // namespace pixolant
