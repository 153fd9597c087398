// An editable image is a 40-byte bitmap header, 16 palette entries, the
// 4-bit rows and the mask rows, each row padded to 4 bytes; the padding stays
// as the file has it.
#include "document/icon_image_parts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pixolant {

namespace {

// Moves one 4-bit image between an icon file's bytes, a raw form of palette, indices and mask
// bits, and the editor's picture of colours. layout_of checks the image against the buffer and
// works out where its parts lie, and both extraction and splicing go through it before they touch
// a byte. Decoding sends each raw index through a colour map. The way back either builds a fresh
// palette and indices, or keeps the palette that was read and changes only the pixels that differ.
constexpr std::size_t header_bytes = 40;
constexpr std::size_t largest_side = 256;

// Rows are padded to whole 32-bit words, the index rows 4 bits a pixel, the
// mask rows 1 bit a pixel.
std::size_t padded_row_bytes(std::size_t side, std::size_t bits) {
    // Adding 31 rounds up to whole words: a side of 48 gives 192 bits or 24 bytes of indices, and
    // 48 bits, rounded to 64, or 8 bytes of mask.
    return (side * bits + 31) / 32 * 4;
}

struct Layout {
    std::size_t palette, indices, mask;
    std::size_t side, index_row, mask_row;
};

bool layout_of(std::size_t count, const IconDirectoryImage& image, Layout& layout) {
    // The limit on the side also keeps the size sum below small: at 256 a row pair takes 128 + 32
    // bytes.
    if (!image.editable || image.width == 0 || image.width > largest_side) return false;
    const std::size_t side = image.width;
    const std::size_t index_row = padded_row_bytes(side, 4);
    const std::size_t mask_row = padded_row_bytes(side, 1);
    const std::size_t size = header_bytes + palette_bytes + side * (index_row + mask_row);
    const std::size_t offset = image.entry.offset;
    // The offset is compared first, so count - offset cannot wrap below zero. The image must also
    // fit the byte count its own directory entry gives.
    if (offset > count || size > count - offset || size > image.entry.bytes) return false;
    layout.palette = offset + header_bytes;
    layout.indices = layout.palette + palette_bytes;
    layout.mask = layout.indices + side * index_row;
    layout.side = side;
    layout.index_row = index_row;
    layout.mask_row = mask_row;
    return true;
}

} // namespace

bool extract_image_parts(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                         ImageParts& parts) {
    Layout at{};
    if (bytes == nullptr || !layout_of(count, image, at)) return false;
    parts = ImageParts{static_cast<int>(at.side), {}};
    parts.raw.picture = IconImage(parts.side);
    std::copy(bytes + at.palette, bytes + at.indices, &parts.raw.palette[0][0]);
    PixelValue* pixels = parts.raw.picture.pixels.data();
    for (std::size_t row = 0; row < at.side; ++row) {
        for (std::size_t x = 0; x < at.side; ++x) {
            // Two pixels share a byte, the left one in the high half: x = 5 is the low half of
            // byte 2.
            const unsigned packed = bytes[at.indices + row * at.index_row + x / 2];
            PixelValue value = static_cast<PixelValue>(x % 2 == 0 ? packed >> 4 : packed & 0x0Fu);
            // The leftmost pixel is the top bit of its mask byte: x = 10 is bit 5 of byte 1.
            if (unsigned{bytes[at.mask + row * at.mask_row + x / 8]} >> (7 - x % 8) & 1u) value |= mask_bit;
            pixels[row * at.side + x] = value;
        }
    }
    return true;
}

bool splice_image_parts(std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                        const ImageParts& parts) {
    Layout at{};
    if (bytes == nullptr || !layout_of(count, image, at) || parts.side != static_cast<int>(at.side))
        return false;
    std::copy(&parts.raw.palette[0][0], &parts.raw.palette[0][0] + palette_bytes, bytes + at.palette);
    const PixelValue* pixels = parts.raw.picture.pixels.data();
    for (std::size_t row = 0; row < at.side; ++row) {
        for (std::size_t x = 0; x < at.side; ++x) {
            const PixelValue value = pixels[row * at.side + x];
            std::uint8_t& packed = bytes[at.indices + row * at.index_row + x / 2];
            const unsigned colour = colour_part(value);
            // Only this pixel's half of the byte is replaced. With an odd side, the unused low
            // half of the last byte therefore stays as it was, as do the padding bytes, which x
            // never reaches.
            packed = static_cast<std::uint8_t>(x % 2 == 0 ? (packed & 0x0Fu) | colour << 4 : (packed & 0xF0u) | colour);
            std::uint8_t& byte = bytes[at.mask + row * at.mask_row + x / 8];
            const auto bit = static_cast<std::uint8_t>(1u << (7 - x % 8));
            byte = static_cast<std::uint8_t>(is_masked(value) ? byte | bit : byte & ~bit);
        }
    }
    return true;
}

IconFileBytes single_image_file(const ImageParts& parts) {
    return compose_raw_icon(parts.raw);
}

ImageParts parts_of_single_image_file(const IconFileBytes& file) {
    // A composed file has the written header, which the lenient rules always
    // accept; the mask is read whatever the rules say of it.
    ImageParts parts{icon_size, {}};
    read_raw_icon(file.data(), file.size(), parts.raw, lenient_rules);
    return parts;
}

DecodedIcon decode_image_parts(const ImageParts& parts, DecodeRules rules) {
    ColourMap map{};
    DecodedIcon decoded = read_file_palette(&parts.raw.palette[0][0], rules, map);
    decoded.image = IconImage(parts.side);
    for (std::size_t i = 0; i < decoded.image.pixels.size(); ++i) {
        const PixelValue raw = parts.raw.picture.pixels[i];
        // The map is cut to its four colour bits so that nothing from it can mix with the mask bit
        // added next.
        decoded.image.pixels[i] = static_cast<PixelValue>(map[colour_part(raw)] & 0x0Fu);
        if (rules.keep_mask && is_masked(raw)) decoded.image.pixels[i] |= mask_bit;
    }
    return decoded;
}

bool rewrite_changed_pixels(const ImageParts& read, const IconImage& picture, DecodeRules rules,
                            ImageParts& written) {
    // Equal pixel counts let one index run over both pictures below.
    if (!rules.keep_mask || picture.side != read.side || picture.pixels.size() != read.raw.picture.pixels.size())
        return false;
    ColourMap map{};
    read_file_palette(&read.raw.palette[0][0], rules, map);
    // One past the last palette index, so it cannot be mistaken for an entry.
    constexpr std::uint16_t no_index = 16;
    std::array<std::uint16_t, 16> index_of{};
    index_of.fill(no_index);
    // Runs downwards so that the lowest index is stored last and wins: if entries 3 and 9 show the
    // same colour, 3 replaces 9.
    for (std::uint16_t i = 16; i-- > 0;) index_of[map[i] & 0x0Fu] = i;
    // Changes go into a copy, since a colour without an entry may turn up only after earlier
    // pixels were rewritten.
    ImageParts parts = read;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const PixelValue raw = read.raw.picture.pixels[i];
        // The value decoding gives this pixel when the mask is kept. Comparing colours instead of
        // indices lets an untouched pixel keep index 9 even where 3 shows the same; if just its
        // mask bit changed, it moves to 3.
        const PixelValue shown = static_cast<PixelValue>((map[colour_part(raw)] & 0x0Fu) | (raw & mask_bit));
        const PixelValue wanted = picture.pixels[i];
        if (wanted == shown) continue;
        const std::uint16_t index = index_of[colour_part(wanted)];
        if (index == no_index) return false;
        parts.raw.picture.pixels[i] = static_cast<PixelValue>(index | (wanted & mask_bit));
    }
    written = std::move(parts);
    return true;
}

ImageParts encode_image_parts(const IconImage& picture, const ImagePalette& palette) {
    ImageParts parts{picture.side, {}};
    write_image_palette(palette, &parts.raw.palette[0][0]);
    // Goes from colour to file index, the opposite way to the map used in decoding. It comes from
    // the same palette as the entries written above, so indices and entries agree.
    const ColourMap inverse = packing_map(palette);
    parts.raw.picture = IconImage(picture.side);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const PixelValue value = picture.pixels[i];
        parts.raw.picture.pixels[i] =
            static_cast<PixelValue>((inverse[colour_part(value)] & 0x0Fu) | (value & mask_bit));
    }
    return parts;
}

} // namespace pixolant
