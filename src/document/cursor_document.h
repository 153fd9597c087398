#pragma once
// An icon becomes a cursor when it is saved under a cursor's name: the same
// images in a directory of type 2, each entry's planes and bit count the
// image's hot spot, (0, 0) unless one was set. A document of one image
// becomes the 766-byte cursor, kept whole as a cursor read is, so that every
// later save writes it as one.
#include "document/document.h"
#include "document/icon_raw.h"

namespace pixolant {

// A name ending in .CUR, in any case.
bool names_cursor(const char* file_name);

// The document, unless it is a cursor already, made the cursor of its images.
void make_cursor_document(Document& document, DecodeRules rules);

} // namespace pixolant
