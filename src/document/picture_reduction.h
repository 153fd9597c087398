#pragma once
// A 16-colour picture of another side made from an image of the file: the
// picture a new image of a size the file lacks starts from.
//
// Made smaller, each new pixel is the value that covers most of the box of
// the source it stands for (boxes of fractional pixels where the sides do not
// divide, each source pixel weighed by the area it shares; on a tie the value
// met first from the box's top-left), an image of another depth first read in
// its nearest standard colours, alpha below half the screen ink with the mask
// kept (--transparency), else black, as a view shows it. Icons are drawn in
// pixels of a few flat colours with hard outlines: the value that covers most
// keeps those colours and edges, where an average in any light mixes them into
// the greys that are nearest to a mix of saturated colours. Made larger, each
// new pixel is the source pixel under its centre: a 16-colour picture keeps
// its values exactly (inverse and XOR pixels too).
// Pure functions.
#include <cstdint>

#include "document/icon.h"
#include "document/image_pixels.h"

namespace pixolant {

// A 16-colour picture: its values kept, masked ones too.
IconImage resize_picture(const IconImage& source, int side);
// A square RGBA image of any depth (rows top first).
IconImage resize_pixels(const ImagePixels& source, int side, bool keep_mask);

} // namespace pixolant
