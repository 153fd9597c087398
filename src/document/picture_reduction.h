#pragma once
// A 16-colour picture of another side made from an image of the file: the
// picture a new image of a size the file lacks starts from.
//
// Made smaller, each new pixel is the box of the source it covers (boxes of
// fractional pixels where the sides do not divide, each source pixel weighed
// by the area it shares), averaged in linear light with alpha weighting, then
// the nearest standard colour; a box whose mean alpha is below half becomes
// the screen ink with the mask kept (--transparency), else black, as a view
// shows such a pixel. Averaging in linear light keeps a box of fine detail as
// bright as it looks from afar (white and black halves give light grey, not
// grey); the nearest standard colour keeps the result a 16-colour picture a
// save writes exactly. Made larger, each new pixel is the source pixel under
// its centre: a 16-colour picture keeps its values exactly (inverse and XOR
// pixels too), as a pixel picture is enlarged without inventing colours.
// Pure functions.
#include <cstdint>

#include "document/icon.h"
#include "document/image_pixels.h"

namespace pixolant {

// A 16-colour picture (masked values read as transparent when averaged).
IconImage resize_picture(const IconImage& source, int side, bool keep_mask);
// A square RGBA image of any depth (rows top first).
IconImage resize_pixels(const ImagePixels& source, int side, bool keep_mask);

} // namespace pixolant
