#pragma once
// The 766-byte icon file (one 32 x 32 image, 16 colours). The core is pure
// functions over byte buffers (bytes -> picture + variant + outcome; picture +
// variant -> bytes); decode_icon and encode_icon are the thin wrappers that act
// on the program-wide picture and state.
#include <array>
#include <cstddef>
#include <cstdint>

#include "document/icon.h"

inline constexpr std::size_t icon_file_size = 766;
inline constexpr std::size_t icon_read_limit = 767; // one byte more tells a longer file

using ColourMap = std::array<std::uint16_t, 16>;

struct PaletteVariant {
    char letter;             // 'A'..'E'
    std::uint8_t middle[32]; // file offsets 68..99
    ColourMap map;           // file palette index -> EgaColour
};

extern const PaletteVariant palette_variants[5];
inline const PaletteVariant& variant_a = palette_variants[0];
inline const PaletteVariant& variant_b = palette_variants[1];

extern const std::uint8_t IconFileHeader[68];
extern const std::uint8_t PaletteTail[26];

enum class DecodeOutcome { WrongSize, HeaderBad, Loaded, LoadedUnrecognised };

using IconFileBytes = std::array<std::uint8_t, icon_file_size>;

struct DecodedIcon {
    DecodeOutcome outcome;
    IconImage image;               // meaningful when outcome is Loaded or LoadedUnrecognised
    const PaletteVariant* variant; // the variant a save writes again: A or B
};

// Pure: reads at most `count` bytes of `bytes`.
DecodedIcon decode_icon_bytes(const std::uint8_t* bytes, std::size_t count);
// Pure: `variant` B writes palette B, any other palette A.
IconFileBytes encode_icon_bytes(const IconImage& image, const PaletteVariant& variant);

// writes: icon_image, editor.current_variant (only when a picture was decoded)
DecodeOutcome decode_icon(const std::uint8_t* bytes, std::size_t count);
// reads: icon_image, editor.current_variant
IconFileBytes encode_icon();
