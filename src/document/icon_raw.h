#pragma once
// The icon file as it stands, below the colour map: the file's own 16 palette
// entries in file order, the 4-bit palette index and the mask bit of every
// pixel. What a file holds beyond the picture (a palette not recognised, the
// mask) survives a trip through this view, which the editor's picture does
// not keep. Pure functions over byte buffers.
#include <cstdint>

#include "document/icon_format.h"

struct RawIcon {
    std::uint8_t palette[16][4];       // blue, green, red, reserved, as in the file
    std::uint8_t indices[icon_pixels]; // palette index per pixel, in IconImage order
    std::uint8_t mask[icon_pixels];    // 1 where the mask bit is set, same order
};

// True for the outcomes that give a picture.
bool icon_was_decoded(DecodeOutcome outcome);

// Fills `raw` when loading under `rules` accepts the bytes; reads at most
// `count` bytes.
DecodeOutcome read_raw_icon(const std::uint8_t* bytes, std::size_t count, RawIcon& raw,
                            DecodeRules rules = strict_rules);

// The file for `raw`: the written header (bytes 0..61), then its palette,
// indices and mask as they stand.
IconFileBytes compose_raw_icon(const RawIcon& raw);
