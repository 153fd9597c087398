// Rows bottom first, each padded to 4 bytes, as the icon bitmaps are; the
// header's height counts the mask rows too.
#include "document/image_encoding.h"

#include "document/colour_match.h"
#include "document/icon_image_parts.h"
#include "platform/png/png_bytes.h"

namespace pixolant {

namespace {

// Rounds the bits of a row up to whole 32-bit words. A mask row of 48 pixels gives (48 + 31) / 32
// = 2 words, 8 bytes, although its bits fill only 6.
std::uint32_t padded_row_bytes(std::uint32_t side, std::uint32_t bits) {
    return (side * bits + 31) / 32 * 4;
}

// Low byte first, as bitmap fields are stored; bits above the low 16 are dropped.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void put_header(std::vector<std::uint8_t>& out, std::uint32_t side, std::uint32_t bits, std::uint32_t colours) {
    // Colour rows and mask rows together, without header and palette. A 32 x 32 image at 4 bits
    // has 32 * (16 + 4) = 640 bytes.
    const std::uint32_t image_bytes = side * (padded_row_bytes(side, bits) + padded_row_bytes(side, 1));
    put32(out, bitmap_header_bytes);
    put32(out, side);
    put32(out, side * 2);
    put16(out, 1);
    put16(out, bits);
    put32(out, 0); // BI_RGB
    put32(out, image_bytes);
    put32(out, 0);
    put32(out, 0);
    // Zero stands for the full palette of the bit depth, so the 8-bit image, which passes 0, has
    // to carry all 256 entries.
    put32(out, colours);
    put32(out, 0);
}

void put_standard_palette(std::vector<std::uint8_t>& out, std::size_t entries) {
    for (std::size_t i = 0; i < entries; ++i) {
        // Entries from 16 on point at colour 0 only to keep the index within the table; they are
        // written as black.
        const std::uint8_t* rgb = i < 16 ? standard_rgb[i] : standard_rgb[0];
        const bool used = i < 16;
        out.push_back(used ? rgb[2] : 0);
        out.push_back(used ? rgb[1] : 0);
        out.push_back(used ? rgb[0] : 0);
        out.push_back(0);
    }
}

// The AND rows of `masked(x, y)` (bottom row first).
template <typename Masked> void put_mask_rows(std::vector<std::uint8_t>& out, std::uint32_t side, Masked masked) {
    const std::uint32_t row_bytes = padded_row_bytes(side, 1);
    for (std::uint32_t y = 0; y < side; ++y) {
        const std::size_t start = out.size();
        // The new row starts as zeros, padding included, so the loop only has to set bits of
        // masked pixels.
        out.resize(start + row_bytes, 0);
        // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
        for (std::uint32_t x = 0; x < side; ++x)
            if (masked(x, y)) out[start + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
}

} // namespace

// encode_image_parts first turns the picture's colours into indices of `palette`; header, palette,
// colour rows and mask rows then follow in that order. The picture's rows already run bottom
// first, so they are copied without turning.
std::vector<std::uint8_t> encode_four_bit_image(const IconImage& picture, const ImagePalette& palette) {
    const ImageParts parts = encode_image_parts(picture, palette);
    const auto side = static_cast<std::uint32_t>(picture.side);
    std::vector<std::uint8_t> out;
    put_header(out, side, 4, 16);
    out.insert(out.end(), &parts.raw.palette[0][0], &parts.raw.palette[0][0] + palette_bytes);
    const PixelValue* pixels = parts.raw.picture.pixels.data();
    const std::uint32_t row_bytes = padded_row_bytes(side, 4);
    for (std::uint32_t y = 0; y < side; ++y) {
        const std::size_t start = out.size();
        out.resize(start + row_bytes, 0);
        for (std::uint32_t x = 0; x < side; ++x) {
            const auto index = static_cast<std::uint8_t>(colour_part(pixels[y * side + x]));
            // Two pixels share a byte, the left one in the high half: indices 3 and 12 give 0x3C.
            out[start + x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
    }
    put_mask_rows(out, side, [&](std::uint32_t x, std::uint32_t y) { return is_masked(pixels[y * side + x]); });
    return out;
}

std::vector<std::uint8_t> encode_eight_bit_image(const IconImage& picture) {
    const auto side = static_cast<std::uint32_t>(picture.side);
    std::vector<std::uint8_t> out;
    put_header(out, side, 8, 0);
    put_standard_palette(out, 256);
    const std::uint32_t row_bytes = padded_row_bytes(side, 8);
    for (std::uint32_t y = 0; y < side; ++y) {
        const std::size_t start = out.size();
        out.resize(start + row_bytes, 0);
        // The colour number is the palette index directly, because put_standard_palette writes the
        // standard colours in their own order.
        for (std::uint32_t x = 0; x < side; ++x) out[start + x] = colour_part(picture.pixels[y * side + x]);
    }
    put_mask_rows(out, side, [&](std::uint32_t x, std::uint32_t y) { return is_masked(picture.pixels[y * side + x]); });
    return out;
}

std::vector<std::uint8_t> encode_true_colour_image(const IconImage& picture) {
    const auto side = static_cast<std::uint32_t>(picture.side);
    std::vector<std::uint8_t> out;
    put_header(out, side, 32, 0);
    // One loop over all pixels is enough, since rows of 4-byte pixels need no padding.
    for (std::uint32_t i = 0; i < side * side; ++i) {
        const PixelValue value = picture.pixels[i];
        const std::uint8_t* rgb = standard_rgb[colour_part(value)];
        const bool shown = !is_masked(value);
        out.push_back(shown ? rgb[2] : 0);
        out.push_back(shown ? rgb[1] : 0);
        out.push_back(shown ? rgb[0] : 0);
        out.push_back(shown ? 255 : 0);
    }
    put_mask_rows(out, side, [&](std::uint32_t x, std::uint32_t y) { return is_masked(picture.pixels[y * side + x]); });
    return out;
}

// Masked pixels all take the one transparent entry, so their colours are not kept in the PNG.
bool encode_png_image(const IconImage& picture, std::vector<std::uint8_t>& png) {
    constexpr std::uint8_t transparent = 16;
    PngColour palette[17];
    for (std::size_t i = 0; i < 16; ++i)
        palette[i] = {standard_rgb[i][0], standard_rgb[i][1], standard_rgb[i][2], 255};
    palette[transparent] = {0, 0, 0, 0};
    const auto side = static_cast<std::uint32_t>(picture.side);
    std::vector<std::uint8_t> indices(std::size_t{side} * side);
    for (std::uint32_t y = 0; y < side; ++y)
        for (std::uint32_t x = 0; x < side; ++x) {
            // Turns the rows over: at side 16, PNG row 0 is read from picture row 15.
            const PixelValue value = picture.pixels[(side - 1 - y) * side + x]; // PNG rows top first
            indices[y * side + x] = is_masked(value) ? transparent : colour_part(value);
        }
    // Holds pointers to the local indices and palette, which must live until the encoding is done.
    const IndexedPicture indexed{side, side, indices.data(), palette, 17, nullptr};
    return encode_indexed_png(indexed, png);
}

} // namespace pixolant
