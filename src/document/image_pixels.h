#pragma once
// Any image of an icon file as 8-bit RGBA, for showing it: a bitmap (a DIB of
// 1, 4, 8, 16, 24 or 32 bits a pixel, BI_RGB or, at 16 and 32 bits,
// BI_BITFIELDS, its AND mask below the colours) or a PNG (through
// platform/png/). Pure functions over byte buffers, every offset checked
// against the image's own bytes; sides up to `view_side_limit`.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/icon_directory.h"

namespace pixolant {

inline constexpr std::uint32_t view_side_limit = 256;

// How a pixel of alpha below half is to be read.
enum class Transparency : std::uint8_t {
    Alpha, // an alpha channel: the pixel is the screen, its colour means nothing
    Mask,  // the AND mask: the pixel is the screen exclusive-or its colour
};

struct ImagePixels {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba; // four bytes a pixel, rows top first
    Transparency transparency = Transparency::Mask;
};

// A DIB of an icon (its stored height twice the image's, the mask below);
// false when its header asks for what is not read here or the bytes end
// before its rows. A 32-bit image whose alphas are all 0 is read through its
// mask, as Windows draws it; one without mask rows is read opaque.
bool decode_bitmap_pixels(const std::uint8_t* bytes, std::size_t count, ImagePixels& pixels);
// A PNG; false when it is damaged or larger than the limit.
bool decode_png_pixels(const std::uint8_t* bytes, std::size_t count, ImagePixels& pixels);
// Image `image` of the `count` bytes of an icon file, as its own header says.
bool decode_directory_image(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                            ImagePixels& pixels);

} // namespace pixolant
