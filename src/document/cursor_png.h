#pragma once
// Cursors to PNG and back, losslessly in the exported form. Pure functions
// over byte buffers.
//
// A cursor's 16-colour image exports as an icon's does (icon_png.h); its
// 1-bit black and white image as a palette PNG of black and white, then,
// when any pixel is masked, their transparent copies: the screen is masked
// black, the inverse masked white. Each PNG carries the hot spot in a chunk
// of the program's own (`icHS`: x and y, two bytes each, big-endian) and,
// when the cursor is not byte for byte what a fresh writer makes of the
// picture and hot spot (cursor_file.h), those bytes in another (`icCB`); an
// image of a file of several is taken as a file of that one image. Both are
// unsafe to copy: an editor that rewrites the picture drops them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/icon_directory.h"
#include "document/icon_png.h"

namespace pixolant {

inline constexpr char cursor_hot_spot_chunk[] = "icHS";
inline constexpr char cursor_bytes_chunk[] = "icCB";

struct CursorImagePng {
    std::size_t image; // in the directory
    int side;
    std::vector<std::uint8_t> png;
};

// Every image of the cursor file that exports, in directory order: the
// 16-colour bitmaps the editor reads and the 1-bit black and white ones.
// `directory` is the file's, read with cursors taken.
std::vector<CursorImagePng> export_cursor_images_png(const std::uint8_t* bytes, std::size_t count,
                                                     const IconFileDirectory& directory);

// Of those, the one a plain export writes: the first 32 x 32, else the first.
const CursorImagePng* plain_export_image(const std::vector<CursorImagePng>& images);

struct CursorPngImport {
    bool cursor; // false: no hot-spot chunk and none given; nothing else set
    PngImportOutcome outcome;
    std::vector<std::uint8_t> file;
    std::string reason;
    int pixels;              // of the picture, for approximation_text
    int approximated;
    double largest_distance;
};

// A PNG with the hot-spot chunk, or any PNG when `given` is not null (which
// then overrides the chunk's), as a cursor file. One in the exported form
// gives the cursor back exactly, with the bytes of `icCB` (a 1-bit one of
// 16, 32 or 48 a side); any other picture is imported by import_icon_png's
// rules (`rules.fit` aside) as a 16-colour 32 x 32 cursor, a 1-bit one whose
// pixels are no longer only its four states included.
CursorPngImport import_cursor_png(const std::uint8_t* bytes, std::size_t count, PngImportRules rules,
                                  const HotSpot* given);

// Whether the PNG has a chunk of that name, by a walk over its chunks' headers.
bool png_has_chunk(const std::uint8_t* bytes, std::size_t count, const char* name);

} // namespace pixolant
