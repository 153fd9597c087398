#pragma once
// Images made, brought in step and removed (--lenient): the operations on
// the document behind the edit mode's keys for them. Each writes the file's
// bytes anew in memory (document/icon_file_compose.h), every image it does
// not touch keeping its bytes and its edits, which a save then writes as
// ever; a file of one image becomes a file of several first. Nothing here
// asks: the caller asks before anything is dropped (composing_drops_bytes,
// the images brought in step, the image removed).
#include "document/document.h"
#include "document/icon_format.h"

namespace pixolant {

// The 16-colour sides (16, 32, 48) of which the document holds no image.
std::vector<int> lacking_sides(const Document& document);

// Whether writing the file anew leaves out bytes that lie in no image.
bool making_drops_bytes(const Document& document);

// Adds a 16-colour image of the smallest lacking side, made from the image
// shown (document/picture_reduction.h) in the standard palette, appended to
// the directory and shown, Changed. The side made, or 0 when none lacks.
int add_lacking_image(Document& document, DecodeRules rules);
// The same for `side` (16, 32 or 48), when the document lacks it; false,
// nothing done, otherwise.
bool add_image_of_side(Document& document, int side, DecodeRules rules);

// The views of the shown 16-colour image's side that are 8-bit or 32-bit
// bitmaps or PNGs (none when a view is shown).
int images_out_of_step(const Document& document);

// Writes each of them anew from the shown picture in its own kind
// (document/image_encoding.h), its entry kept; the number written.
int bring_images_in_step(Document& document, DecodeRules rules);

// Removes the image shown, then shows the one after it (or the one before,
// when it was the last); false, nothing done, when it is the only one.
bool remove_shown_image(Document& document, DecodeRules rules);

} // namespace pixolant
