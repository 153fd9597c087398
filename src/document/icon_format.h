#pragma once
// The 766-byte icon file (one 32 x 32 image, 16 colours) as pure functions over
// byte buffers: decode_icon checks and unpacks, encode_icon composes.
#include <array>
#include <cstddef>
#include <cstdint>

#include "document/icon.h"

inline constexpr std::size_t icon_file_size = 766;
inline constexpr std::size_t icon_read_limit = 767; // one byte more tells a longer file

using ColourMap = std::array<std::uint16_t, 16>;

struct PaletteVariant {
    char letter; // 'A'..'E'
    std::uint8_t middle[32]; // file offsets 68..99
    ColourMap map;           // file palette index -> EgaColour
};

extern const PaletteVariant palette_variants[5];
inline const PaletteVariant& variant_a = palette_variants[0];
inline const PaletteVariant& variant_b = palette_variants[1];

extern const std::uint8_t IconFileHeader[68];
extern const std::uint8_t PaletteTail[26];

enum class DecodeOutcome { WrongSize, HeaderBad, Loaded, LoadedUnrecognised };

DecodeOutcome decode_icon(const std::uint8_t* bytes, std::size_t count);
std::array<std::uint8_t, icon_file_size> encode_icon();
