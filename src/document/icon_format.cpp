// The 766-byte icon file. Every file written is composed from three constant
// tables (header, one variant's middle palette section, common tail) and the
// packed picture; reading compares only the bytes that tell a usable file and
// its palette, so files from other editors load even when they differ elsewhere.
#include "document/icon_format.h"

#include <algorithm>

#include "document/colour_match.h"
#include "document/icon_header.h"

namespace pixolant {

DecodeRules load_rules = strict_rules;

namespace {

constexpr std::size_t header_compared = 67; // byte 67 is not looked at
constexpr std::size_t middle_offset = 68;
constexpr std::size_t middle_compared = 31; // byte 99 is not looked at
constexpr std::size_t tail_offset = 100;
constexpr std::size_t image_bytes = icon_pixels / 2;
constexpr std::size_t mask_bytes = icon_pixels / 8;

const PaletteVariant* recognise_palette(const std::uint8_t* middle) {
    for (const PaletteVariant& variant : palette_variants) {
        if (std::equal(middle, middle + middle_compared, variant.middle)) return &variant;
    }
    return nullptr;
}

// The whole palette of a variant, as its 64 bytes in the file.
void write_variant_palette(const PaletteVariant& variant, std::uint8_t* out) {
    std::copy(IconFileHeader + palette_offset, IconFileHeader + middle_offset, out);
    std::copy(std::begin(variant.middle), std::end(variant.middle), out + (middle_offset - palette_offset));
    std::copy(std::begin(PaletteTail), std::end(PaletteTail), out + (tail_offset - palette_offset));
}

// The known variant whose 16 colours the entries at `palette` hold, each at
// its own index; the reserved bytes are not looked at, as no reader of the
// file looks at them.
const PaletteVariant* recognise_whole_palette(const std::uint8_t* palette) {
    for (const PaletteVariant& variant : palette_variants) {
        std::uint8_t known[palette_bytes];
        write_variant_palette(variant, known);
        bool same = true;
        for (std::size_t entry = 0; entry < palette_bytes && same; entry += 4)
            same = std::equal(palette + entry, palette + entry + 3, known + entry);
        if (same) return &variant;
    }
    return nullptr;
}

EgaColour colour_of(const ColourMap& map, unsigned index) {
    return static_cast<EgaColour>(map[index & 0x0Fu]);
}

std::uint8_t file_index_of(const ColourMap& map, EgaColour colour) {
    return static_cast<std::uint8_t>(map[colour & 0x0Fu] & 0x0Fu);
}

bool header_accepted(const std::uint8_t* bytes, DecodeRules rules) {
    if (std::equal(bytes, bytes + header_compared, IconFileHeader)) return true;
    return rules.lenient && drawing_fields_as_written(bytes);
}

// True when the file that an own order writes would be read as a known
// variant, which compares only bytes 68..98: such an order is saved as A.
bool order_reads_as_variant(const ColourMap& order) {
    std::uint8_t palette[64];
    write_palette_in_order(order, palette);
    return std::equal(palette, palette + (header_compared - palette_offset),
                      IconFileHeader + palette_offset) &&
           recognise_palette(palette + (middle_offset - palette_offset)) != nullptr;
}

// The palette a lenient decode reads when no known variant names the file:
// its own order of the standard colours, else the nearest standard colours.
// An order that is A's or B's is that variant, so that it saves as such.
void read_palette_leniently(const std::uint8_t* palette, DecodedIcon& decoded, ColourMap& map) {
    if (standard_colour_order(palette, map)) {
        decoded.outcome = DecodeOutcome::Loaded;
        decoded.variant = map == variant_a.map   ? &variant_a
                          : map == variant_b.map ? &variant_b
                                                 : nullptr;
        decoded.recognised = decoded.variant;
        if (decoded.variant == nullptr && order_reads_as_variant(map)) decoded.variant = &variant_a;
        if (decoded.variant == nullptr) decoded.own_order = map;
        return;
    }
    map = nearest_standard_colours(palette);
    decoded.outcome = DecodeOutcome::LoadedApproximated;
    decoded.variant = &variant_a;
}

} // namespace

// clang-format off
const PaletteVariant palette_variants[5] = {
    {'A',
     {0x80, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x80, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00,
      0x80, 0x00, 0x80, 0x80, 0x00, 0x00, 0x80, 0x80, 0x80, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0x00, 0x00},
     {0, 4, 2, 6, 1, 5, 3, 8, 7, 12, 10, 14, 9, 13, 11, 15}},
    {'B',
     {0x80, 0x00, 0x00, 0x80, 0x00, 0x00, 0x80, 0x80, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00,
      0x80, 0x00, 0x00, 0x80, 0x80, 0x00, 0x80, 0x80, 0x80, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0x00, 0x00},
     {0, 4, 2, 3, 1, 5, 6, 8, 7, 12, 10, 14, 9, 13, 11, 15}},
    {'C',
     {0x80, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x80, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00,
      0x80, 0x00, 0x80, 0x80, 0x00, 0x00, 0x80, 0x80, 0x80, 0x00, 0x40, 0x40, 0x40, 0x00, 0x00, 0x00},
     {0, 4, 2, 6, 1, 5, 3, 8, 0, 12, 10, 14, 9, 13, 11, 15}},
    {'D',
     {0x80, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x80, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00,
      0x80, 0x00, 0x00, 0x80, 0x00, 0x00, 0x80, 0x80, 0x80, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0x00, 0x00},
     {0, 4, 2, 6, 1, 5, 2, 8, 7, 12, 10, 14, 9, 13, 11, 15}},
    {'E',
     {0xC0, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0xC0, 0xC0, 0x00, 0xC0, 0x00, 0x00, 0x00, 0xC0, 0x00,
      0xC0, 0x00, 0xC0, 0xC0, 0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0x80, 0x80, 0x80, 0x00, 0x00, 0x00},
     {0, 12, 10, 14, 9, 13, 11, 7, 8, 12, 10, 14, 9, 13, 11, 15}},
};

// clang-format on

DecodedIcon decode_icon_bytes(const std::uint8_t* bytes, std::size_t count, DecodeRules rules) {
    DecodedIcon decoded{};
    decoded.variant = &variant_a;
    if (bytes == nullptr || count != icon_file_size) {
        decoded.outcome = DecodeOutcome::WrongSize;
        return decoded;
    }
    if (!header_accepted(bytes, rules)) {
        decoded.outcome = DecodeOutcome::HeaderBad;
        return decoded;
    }
    ColourMap map{};
    const DecodedIcon palette = read_file_palette(bytes + palette_offset, rules, map);
    decoded.outcome = palette.outcome;
    decoded.recognised = palette.recognised;
    decoded.variant = palette.variant;
    decoded.own_order = palette.own_order;
    unpack_picture(bytes, map, rules.keep_mask, decoded.image);
    return decoded;
}

DecodedIcon read_file_palette(const std::uint8_t* palette, DecodeRules rules, ColourMap& map) {
    DecodedIcon decoded{};
    decoded.variant = &variant_a;
    // Without options the known variants name only bytes 68..98 of the file
    // (a file whose entry 13 is black is palette A then); under other rules
    // they must hold all 16 colours, so that no entry is shown as what it is not.
    const PaletteVariant* recognised = nullptr;
    if (reads_whole_palette(rules)) {
        recognised = recognise_whole_palette(palette);
    } else {
        constexpr std::size_t start_compared = header_compared - palette_offset;
        if (std::equal(palette, palette + start_compared, IconFileHeader + palette_offset))
            recognised = recognise_palette(palette + (middle_offset - palette_offset));
    }
    map = variant_a.map;
    if (recognised != nullptr) {
        map = recognised->map;
        decoded.recognised = recognised;
        decoded.variant = recognised == &variant_b ? &variant_b : &variant_a;
        decoded.outcome = DecodeOutcome::Loaded;
    } else if (reads_whole_palette(rules)) {
        read_palette_leniently(palette, decoded, map);
    } else {
        decoded.outcome = DecodeOutcome::LoadedUnrecognised;
    }
    return decoded;
}

ImagePalette palette_of(const DecodedIcon& decoded) {
    return decoded.variant != nullptr ? ImagePalette{decoded.variant, {}} : ImagePalette{nullptr, decoded.own_order};
}

char palette_letter(const ImagePalette& palette) {
    return palette.variant != nullptr ? palette.variant->letter : '*';
}

void write_image_palette(const ImagePalette& palette, std::uint8_t* out) {
    if (palette.variant == nullptr) {
        write_palette_in_order(palette.own_order, out);
        return;
    }
    write_variant_palette(palette.variant == &variant_b ? variant_b : variant_a, out);
}

ColourMap packing_map(const ImagePalette& palette) {
    // Only the maps of A and B are their own inverse.
    if (palette.variant != nullptr) return palette.variant == &variant_b ? variant_b.map : variant_a.map;
    ColourMap inverse{};
    for (std::size_t i = 0; i < palette.own_order.size(); ++i)
        inverse[palette.own_order[i] & 0x0Fu] = static_cast<std::uint16_t>(i);
    return inverse;
}

IconFileBytes encode_icon_bytes(const IconImage& image, const ImagePalette& palette) {
    IconFileBytes file{};
    std::copy(IconFileHeader, IconFileHeader + palette_offset, file.begin());
    write_image_palette(palette, file.data() + palette_offset);
    pack_picture(image, packing_map(palette), file); // an opaque picture gives a mask all zero
    return file;
}

// The mask rows run as the image rows do, one bit a pixel, the high bit leftmost.
void unpack_picture(const std::uint8_t* file, const ColourMap& map, bool keep_mask, IconImage& image) {
    if (image.side != icon_size) image = IconImage{}; // the file holds a 32 x 32 picture
    for (std::size_t i = 0; i < image_bytes; ++i) {
        const unsigned packed = file[image_offset + i];
        image.pixels[2 * i] = colour_of(map, packed >> 4);
        image.pixels[2 * i + 1] = colour_of(map, packed);
    }
    if (!keep_mask) return;
    for (std::size_t i = 0; i < mask_bytes; ++i)
        for (unsigned bit = 0; bit < 8; ++bit)
            if ((file[mask_offset + i] >> (7 - bit) & 1u) != 0) image.pixels[8 * i + bit] |= mask_bit;
}

void pack_picture(const IconImage& image, const ColourMap& inverse, IconFileBytes& file) {
    if (image.side != icon_size || image.pixels.size() != icon_pixels) {
        pack_picture(IconImage{}, inverse, file); // no other side fits the file: it is written black
        return;
    }
    for (std::size_t i = 0; i < image_bytes; ++i) {
        const unsigned high = file_index_of(inverse, image.pixels[2 * i]);
        const unsigned low = file_index_of(inverse, image.pixels[2 * i + 1]);
        file[image_offset + i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    for (std::size_t i = 0; i < mask_bytes; ++i) {
        unsigned byte = 0;
        for (unsigned bit = 0; bit < 8; ++bit)
            if (is_masked(image.pixels[8 * i + bit])) byte |= 1u << (7 - bit);
        file[mask_offset + i] = static_cast<std::uint8_t>(byte);
    }
}

IconFileBytes encode_icon_bytes(const IconImage& image, const PaletteVariant& requested) {
    return encode_icon_bytes(image, ImagePalette{&requested, {}});
}

IconFileBytes encode_icon_bytes_in_order(const IconImage& image, const ColourMap& order) {
    return encode_icon_bytes(image, ImagePalette{nullptr, order});
}

} // namespace pixolant
