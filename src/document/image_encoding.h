#pragma once
// A 16-colour picture written as the images of an icon file: a 4-bit bitmap
// of its palette, and, for the other images of its size, an 8-bit bitmap, a
// 32-bit bitmap and a PNG showing exactly its colours. Pure functions from a
// picture to the bytes of one image (what a directory entry points at).
//
// The mask: in the 4-bit and 8-bit bitmaps every masked pixel keeps its AND
// bit and its colour in the XOR bits, so the screen, inverse and XOR pixels
// draw as in the 16-colour image (an inverse pixel: AND 1, XOR white). A
// 32-bit bitmap and a PNG are drawn by their alpha, which cannot invert:
// every masked pixel is written fully transparent there (alpha 0, RGB 0; the
// 32-bit bitmap keeps the AND bit as well), so an inverse or XOR pixel
// becomes the screen.
#include <cstdint>
#include <vector>

#include "document/icon.h"
#include "document/icon_format.h"

namespace pixolant {

inline constexpr std::uint32_t bitmap_header_bytes = 40;

std::vector<std::uint8_t> encode_four_bit_image(const IconImage& picture, const ImagePalette& palette);
// 256 palette entries, the standard colours first, each pixel its colour's number.
std::vector<std::uint8_t> encode_eight_bit_image(const IconImage& picture);
std::vector<std::uint8_t> encode_true_colour_image(const IconImage& picture);
// An indexed PNG: the 16 standard colours and a transparent one. False when
// the PNG library refused.
bool encode_png_image(const IconImage& picture, std::vector<std::uint8_t>& png);

} // namespace pixolant
