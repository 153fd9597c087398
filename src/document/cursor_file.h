#pragma once
// Cursor files of one image written anew, and the bytes by which a cursor
// read differs from one so written. Pure functions over byte buffers.
//
// A written cursor is what a fresh writer makes: directory of type 2, one
// entry at offset 22 whose planes and bit count hold the hot spot, then the
// bitmap with a 40-byte header (size of image the two planes, nothing else
// set). A 1-bit one holds the four states (black, white, the screen, the
// inverse) over the palette black then white; a 4-bit one of 32 x 32 is the
// 766-byte icon layout with the cursor's type and hot spot.
//
// The bytes another writer chose (colour count 0 or 2, biSizeImage 0 or the
// colour plane alone, biClrUsed, reserved bytes, bytes past the image) are
// kept as `CursorBytes`: the length of the file and the runs of bytes where
// it differs from the fresh one, so that a picture edited since keeps them.
// Stored as: length (4 bytes, big-endian), then each run as its offset
// (4 bytes), its length (2 bytes) and its bytes, runs in rising order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/icon.h"
#include "document/icon_directory.h"
#include "document/icon_layout.h"

namespace pixolant {

// `picture` of 16, 32 or 48 a side, every pixel one of the four states
// (is_onebit_state); empty otherwise.
std::vector<std::uint8_t> compose_onebit_cursor(const IconImage& picture, HotSpot hot_spot);

// The 766-byte icon as a cursor of that hot spot.
std::vector<std::uint8_t> cursor_of_icon(const IconFileBytes& icon, HotSpot hot_spot);

// Empty when `file` is `fresh` byte for byte.
std::vector<std::uint8_t> cursor_bytes_differing(const std::vector<std::uint8_t>& file,
                                                 const std::vector<std::uint8_t>& fresh);

// `fresh` given the bytes `differing` holds; false, and `fresh` untouched,
// when they are not in the stored form (runs out of order, past the length,
// cut short) or the length is over icon_file_limit.
bool apply_cursor_bytes(std::vector<std::uint8_t>& fresh, const std::uint8_t* differing, std::size_t count);

} // namespace pixolant
