#pragma once
// `--import-png --into ICON PNG...`: each PNG written over the 16-colour image
// of its size in ICON, a file of one image or several, every other byte of it
// kept; the file written once, like a save, after the last PNG. Under
// --lenient ICON may be a cursor, whose hot spots are kept with its entries.
// The operations that look into a directory write `directory_listings`.
#include <cstdio>
#include <string>

#include "app/input_names.h"
#include "document/icon_raw.h"

namespace pixolant {

struct IntoRequest {
    std::string icon;       // the file the PNGs go into
    std::string icon_named; // as the user named it, for messages
    DecodeRules rules; // the palettes a PNG in the exported form may hold as they stand
    bool dither;
};

// A PNG named NAME-32-2.png (as --all-images names them) goes into the second
// 32 x 32 image, any other 32 x 32 one into the first. An error line on
// `err` for each PNG that is refused (no image of its size, a second PNG for
// one image), a line on `out` for each matched to the standard colours, then
// one summary line. Returns 0 when every PNG went in, 1 when any did not or
// ICON could not be read or written (then unchanged; also when another
// program changed it, or put another file or a link in its place, between its
// reading and the write), 2 when the list failed.
int import_pngs_into(const IntoRequest& request, InputNames& names, std::FILE* out, std::FILE* err);

} // namespace pixolant
