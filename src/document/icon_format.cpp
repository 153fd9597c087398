// The 766-byte icon file. Every file written is composed from three constant
// tables (header, one variant's middle palette section, common tail) and the
// packed picture; reading compares only the bytes that tell a usable file and
// its palette, so files from other editors load even when they differ elsewhere.
#include "document/icon_format.h"

#include <algorithm>

namespace {

constexpr std::size_t header_compared = 67; // byte 67 is not looked at
constexpr std::size_t middle_offset = 68;
constexpr std::size_t middle_compared = 31; // byte 99 is not looked at
constexpr std::size_t tail_offset = 100;
constexpr std::size_t image_offset = 126;
constexpr std::size_t image_bytes = icon_pixels / 2;

const PaletteVariant* recognise_palette(const std::uint8_t* middle) {
    for (const PaletteVariant& variant : palette_variants) {
        if (std::equal(middle, middle + middle_compared, variant.middle)) return &variant;
    }
    return nullptr;
}

EgaColour colour_of(const ColourMap& map, unsigned index) {
    return static_cast<EgaColour>(map[index & 0x0Fu]);
}

std::uint8_t file_index_of(const ColourMap& map, EgaColour colour) {
    return static_cast<std::uint8_t>(map[colour & 0x0Fu] & 0x0Fu);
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

const std::uint8_t IconFileHeader[68] = {
    0x00, 0x00, 0x01, 0x00, 0x01, 0x00,             // reserved, type icon, one image
    0x20, 0x20, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, // 32 x 32, 16 colours, planes 0, bits 0
    0xE8, 0x02, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00, // 744 bytes of image data at offset 22
    0x28, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, // bitmap header of 40 bytes, width 32
    0x40, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00, // height 64 (image and mask), 1 plane, 4 bits
    0x00, 0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00, // no compression, image size 640
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // resolution
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // colours used, important colours
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             // palette entry 0, blue and green of entry 1
};

const std::uint8_t PaletteTail[26] = {
    0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0x00,
    0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00,
};
// clang-format on

DecodedIcon decode_icon_bytes(const std::uint8_t* bytes, std::size_t count) {
    DecodedIcon decoded{};
    decoded.variant = &variant_a;
    if (bytes == nullptr || count != icon_file_size) {
        decoded.outcome = DecodeOutcome::WrongSize;
        return decoded;
    }
    if (!std::equal(bytes, bytes + header_compared, IconFileHeader)) {
        decoded.outcome = DecodeOutcome::HeaderBad;
        return decoded;
    }
    const PaletteVariant* recognised = recognise_palette(bytes + middle_offset);
    const PaletteVariant& variant = recognised != nullptr ? *recognised : variant_a;
    for (std::size_t i = 0; i < image_bytes; ++i) {
        const unsigned packed = bytes[image_offset + i];
        decoded.image.pixels[2 * i] = colour_of(variant.map, packed >> 4);
        decoded.image.pixels[2 * i + 1] = colour_of(variant.map, packed);
    }
    decoded.variant = &variant == &variant_b ? &variant_b : &variant_a;
    decoded.outcome =
        recognised != nullptr ? DecodeOutcome::Loaded : DecodeOutcome::LoadedUnrecognised;
    return decoded;
}

IconFileBytes encode_icon_bytes(const IconImage& image, const PaletteVariant& requested) {
    // Only the maps of A and B are their own inverse, so only they can pack a picture.
    const PaletteVariant& variant = &requested == &variant_b ? variant_b : variant_a;
    IconFileBytes file{};
    std::copy(std::begin(IconFileHeader), std::end(IconFileHeader), file.begin());
    std::copy(std::begin(variant.middle), std::end(variant.middle), file.begin() + middle_offset);
    std::copy(std::begin(PaletteTail), std::end(PaletteTail), file.begin() + tail_offset);
    for (std::size_t i = 0; i < image_bytes; ++i) {
        const unsigned high = file_index_of(variant.map, image.pixels[2 * i]);
        const unsigned low = file_index_of(variant.map, image.pixels[2 * i + 1]);
        file[image_offset + i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return file; // the mask after the image stays all zero: every pixel opaque
}

DecodeOutcome decode_icon(const std::uint8_t* bytes, std::size_t count) {
    const DecodedIcon decoded = decode_icon_bytes(bytes, count);
    if (decoded.outcome == DecodeOutcome::Loaded ||
        decoded.outcome == DecodeOutcome::LoadedUnrecognised) {
        icon_image = decoded.image;
        editor.current_variant = decoded.variant;
    }
    return decoded.outcome;
}

IconFileBytes encode_icon() {
    return encode_icon_bytes(icon_image, editor.current_variant != nullptr ? *editor.current_variant
                                                                           : variant_a);
}
