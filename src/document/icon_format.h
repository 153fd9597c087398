#pragma once
// The 766-byte icon file (one 32 x 32 image, 16 colours), the codec of a file
// of one image, and the reading of a 16-colour palette that every 4-bit image
// shares. Pure functions over byte buffers (bytes and rules -> picture +
// palette + outcome; picture + palette -> bytes).
#include <array>
#include <cstddef>
#include <cstdint>

#include "document/icon.h"
#include "document/icon_layout.h"

namespace pixolant {

struct PaletteVariant {
    char letter;             // 'A'..'E'
    std::uint8_t middle[32]; // file offsets 68..99
    ColourMap map;           // file palette index -> EgaColour
};

extern const PaletteVariant palette_variants[5];
inline const PaletteVariant& variant_a = palette_variants[0];
inline const PaletteVariant& variant_b = palette_variants[1];


// What decoding accepts. Strict: the header byte for byte and the five known
// palettes, any other palette read through map A. Lenient: also any value in the
// header fields that drawing does not depend on (icon_header.h), a palette of
// the 16 standard colours in any order (kept for saving), and any other palette
// through the nearest standard colours.
// With keep_mask (--transparency) the file's mask bits become the pixels' mask
// bits; without it the mask is not read, and a save writes it all zero.
// Under either, a known palette is one whose 16 entries all match it, and any
// other is read as the lenient rules read it; with neither, the strict
// comparison of bytes 68..98 names it.
struct DecodeRules {
    bool lenient;
    bool keep_mask;
};
inline constexpr DecodeRules strict_rules{false, false};
inline constexpr DecodeRules lenient_rules{true, false};

inline constexpr bool reads_whole_palette(DecodeRules rules) {
    return rules.lenient || rules.keep_mask;
}

// The rules of every load in this run, set once from the command line: an
// option of the run, like the screen it runs on, not a record of a document.
extern DecodeRules load_rules;

// Whether this run keeps, shows and paints the mask (--transparency).
// reads: load_rules
inline bool transparency_kept() {
    return load_rules.keep_mask;
}

// LoadedApproximated only where reads_whole_palette.
enum class DecodeOutcome { WrongSize, HeaderBad, Loaded, LoadedUnrecognised, LoadedApproximated };

struct DecodedIcon {
    DecodeOutcome outcome;
    IconImage image;                  // meaningful when a picture was decoded
    const PaletteVariant* recognised; // the known palette A..E of the file, or null
    const PaletteVariant* variant;    // the palette a save writes: A, B, or null for own_order
    ColourMap own_order;              // with variant null: the file's order of the standard colours
};

// The file palette indices in their own order: unpacking through it gives the
// picture as the file holds it.
inline constexpr ColourMap file_index_order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Pure: the image section of a 766-byte `file` through `map` (file index ->
// colour), and its mask bits as the pixels' mask bits when `keep_mask`;
// `image` becomes 32 x 32.
void unpack_picture(const std::uint8_t* file, const ColourMap& map, bool keep_mask, IconImage& image);
// Pure: the image and mask sections of `file` for a 32 x 32 `image` (any
// other side is written black: it does not fit the file), each colour through
// `inverse` (colour -> file index), each mask bit as it stands.
void pack_picture(const IconImage& image, const ColourMap& inverse, IconFileBytes& file);

// Pure: reads at most `count` bytes of `bytes`.
DecodedIcon decode_icon_bytes(const std::uint8_t* bytes, std::size_t count,
                              DecodeRules rules = strict_rules);
// Pure: `variant` B writes palette B, any other palette A.
IconFileBytes encode_icon_bytes(const IconImage& image, const PaletteVariant& variant);
// Pure: the palette is the 16 standard colours in `order` (file index ->
// EgaColour, each colour once), the pixels packed through its inverse.
IconFileBytes encode_icon_bytes_in_order(const IconImage& image, const ColourMap& order);

// The palette an image is saved with: variant A or B, or (variant null) the
// 16 standard colours in the file's own order, `own_order` (file index -> colour).
struct ImagePalette {
    const PaletteVariant* variant;
    ColourMap own_order;
    friend bool operator==(const ImagePalette&, const ImagePalette&) = default;
};
inline constexpr ImagePalette palette_a{&variant_a, {}};
ImagePalette palette_of(const DecodedIcon& decoded);
// 'A', 'B', or '*' for an own order.
char palette_letter(const ImagePalette& palette);

inline constexpr std::size_t palette_bytes = 64; // 16 entries of blue, green, red, reserved
// Pure: how the 16 entries at `palette` read under `rules` (outcome, the known
// palette, the palette a save writes), `map` (file index -> colour) the one
// that unpacks the pixels. Without reads_whole_palette the known palettes
// compare the bytes the 766-byte file compares: entries 0 and 1 as its header
// has them, then 31 bytes; with it, the colours of all 16 entries.
DecodedIcon read_file_palette(const std::uint8_t* palette, DecodeRules rules, ColourMap& map);
// Pure: the 64 bytes a save writes for `palette`, and the map colour -> file index.
void write_image_palette(const ImagePalette& palette, std::uint8_t* out);
ColourMap packing_map(const ImagePalette& palette);

// Pure: the 766-byte file of a 32 x 32 picture with `palette`.
IconFileBytes encode_icon_bytes(const IconImage& image, const ImagePalette& palette);

} // namespace pixolant
