#pragma once
// Icon files composed field by field from the published layout, independently of
// the program's own tables, so tests can check those tables and the decoder.
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "document/icon.h"

using namespace pixolant;

namespace icon_test {

struct Rgb {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

using FilePalette = std::array<Rgb, 16>;
using FileIndices = std::array<std::uint8_t, icon_pixels>; // palette index per element

struct KnownPalette {
    char letter;
    FilePalette rgb;
    std::array<EgaColour, 16> colours; // screen colour shown for each file index
};

extern const std::array<KnownPalette, 5> known_palettes; // A..E

// One field of the file header; every byte of bytes 0..66 belongs to one.
struct HeaderField {
    const char* name;
    std::size_t offset;
    std::size_t size;
};
extern const std::array<HeaderField, 23> header_fields;

// A complete 766-byte file; the mask is all zero unless given.
std::vector<std::uint8_t> compose_icon_file(const FilePalette& palette, const FileIndices& indices,
                                            std::uint8_t mask_byte = 0);

// The standard colour nearest to `rgb` by squared distance, ties to the lower
// colour number, worked out from palette A's entries.
EgaColour nearest_standard_colour(Rgb rgb);
Rgb file_palette_entry(const std::vector<std::uint8_t>& file, std::size_t index);
// Palette A with its greys the other way round: the standard colours as Windows orders them.
FilePalette windows_order();

FileIndices all_indices_pattern(); // every index at many places, in no simple order
IconImage random_image(std::mt19937& random);

// A 4-bit bitmap image of `side` x `side` for a file of several, pixels and
// mask as multi_icon_bytes.h's bitmap_image(side, 4, seed), with palette A and
// its reserved bytes as a save writes them: one that a save under
// --transparency gives back byte for byte.
std::vector<std::uint8_t> standard_bitmap_image(int side, unsigned seed);

} // namespace icon_test
