#pragma once
// File palettes beyond the five known ones, for the lenient rules: a palette of
// the 16 standard colours in some order, which maps exactly and can be written
// again, and the nearest standard colour for any other entry.
#include <cstdint>

#include "document/icon_layout.h"

namespace pixolant {

// The red, green and blue of each EgaColour, as palette A holds them.
extern const std::uint8_t standard_rgb[16][3];

// True, with `order` (file index -> EgaColour), when the 16 entries at
// `palette` are the 16 standard colours, each once; reserved bytes not looked at.
bool standard_colour_order(const std::uint8_t* palette, ColourMap& order);
// The nearest standard colour of red, green and blue by squared distance,
// ties to the lower colour number.
std::uint8_t nearest_standard_colour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// Each entry's nearest standard colour by squared distance in RGB, ties to the
// lower colour number.
ColourMap nearest_standard_colours(const std::uint8_t* palette);
// Writes the 64 palette bytes of `order`.
void write_palette_in_order(const ColourMap& order, std::uint8_t* palette);

} // namespace pixolant
