#pragma once
// The icon file as it stands, below the colour map: the file's own 16 palette
// entries in file order and its picture in the editor's pixel form, each pixel
// its file palette index plus its mask bit. What a file holds beyond the
// editor's colours (a palette not recognised, the mask in a run without
// --transparency) survives a trip through this view. Pure functions over byte
// buffers.
#include <cstdint>

#include "document/icon_format.h"

namespace pixolant {

struct RawIcon {
    std::uint8_t palette[16][4]; // blue, green, red, reserved, as in the file
    IconImage picture;           // file palette index + mask_bit where the mask is set
};

// True for the outcomes that give a picture.
bool icon_was_decoded(DecodeOutcome outcome);

// Fills `raw` when loading under `rules` accepts the bytes; reads at most
// `count` bytes. The mask is always kept here, whatever the rules say of it.
DecodeOutcome read_raw_icon(const std::uint8_t* bytes, std::size_t count, RawIcon& raw,
                            DecodeRules rules = strict_rules);

// The file for `raw`: the written header (bytes 0..61), then its palette,
// indices and mask as they stand.
IconFileBytes compose_raw_icon(const RawIcon& raw);

} // namespace pixolant
