// Every length read from a header is carried in 64 bits and compared with the
// bytes there are before anything at that offset is read, so no header can
// lead a read past the image or a multiplication round.
#include "document/image_pixels.h"

#include <algorithm>
#include <bit>

#include "platform/png/png_bytes.h"

namespace pixolant {

namespace {

constexpr std::size_t info_header_size = 40;
constexpr std::uint32_t bi_rgb = 0;
constexpr std::uint32_t bi_bitfields = 3;

// Builds the value with the low byte first, so the result doesn't depend on the byte order of the
// machine. The caller must already know that both bytes are there.
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// One channel of a pixel under its BI_BITFIELDS mask, scaled to 0..255.
struct Channel {
    // Zero means that the format has no such channel.
    std::uint32_t mask = 0;

    // Shifts the masked bits down to the mask's lowest set bit, then rescales them so that the
    // channel's largest value becomes 255, rounding to nearest. Under 0x7C00 the shift is 10 and
    // the largest value 31, so a part of 16 gives (16 * 255 + 15) / 31 = 132. The product is taken
    // in 64 bits because a mask may span all 32 bits. A zero mask returns early, which also keeps
    // the division from having a zero divisor.
    std::uint8_t of(std::uint32_t value) const {
        if (mask == 0) return 0;
        const int shift = std::countr_zero(mask);
        const std::uint64_t largest = mask >> shift;
        const std::uint64_t part = (value & mask) >> shift;
        return static_cast<std::uint8_t>((part * 255 + largest / 2) / largest);
    }
};

struct Bitfields {
    Channel red, green, blue, alpha;
};

// Sets the channel masks and, in `table`, the offset just past the header and any masks after it,
// where the palette or else the rows begin. The caller has already limited BI_BITFIELDS to 16 and
// 32 bits and checked that the header lies within the bytes.
bool read_bitfields(const std::uint8_t* bytes, std::size_t count, std::uint32_t header, std::uint16_t bits,
                    std::uint32_t compression, Bitfields& fields, std::uint64_t& table) {
    table = header;
    if (compression == bi_rgb) {
        // Without explicit masks, 16 bits are five a channel with no alpha. At 32 bits the top
        // byte is taken as alpha, and the caller then decides whether it holds anything. At other
        // depths the masks stay empty, since those pixels are not read through them.
        if (bits == 16) fields = {{0x7C00}, {0x03E0}, {0x001F}, {0}};
        if (bits == 32) fields = {{0x00FF0000}, {0x0000FF00}, {0x000000FF}, {0xFF000000}};
        return true;
    }
    // BI_BITFIELDS: three masks after a plain info header, inside a longer
    // one (with the alpha mask from 56 bytes on).
    if (header == info_header_size) table += 12;
    else if (header < info_header_size + 12) return false;
    // After a plain header this proves that the twelve mask bytes at 40 to 51 are there. A longer
    // header was already found to fit, and its masks lie inside it.
    if (table > count) return false;
    const std::uint8_t* masks = bytes + info_header_size;
    fields = {{le32(masks)}, {le32(masks + 4)}, {le32(masks + 8)}, {header >= 56 ? le32(masks + 12) : 0}};
    return true;
}

} // namespace

// Checks the header and the extent of the colour rows before `pixels` is written, so a false
// return leaves it as it was. The colours are decoded first; the transparency then comes from the
// alpha channel if some alpha is not 0, else from the mask.
bool decode_bitmap_pixels(const std::uint8_t* bytes, std::size_t count, ImagePixels& pixels) {
    if (bytes == nullptr || count < info_header_size) return false;
    const std::uint32_t header = le32(bytes);
    const auto width = static_cast<std::int32_t>(le32(bytes + 4));
    const auto stored_height = static_cast<std::int32_t>(le32(bytes + 8));
    const std::uint16_t bits = le16(bytes + 14);
    const std::uint32_t compression = le32(bytes + 16);
    const std::uint32_t colours_used = le32(bytes + 32);
    if (header < info_header_size || header > count) return false;
    if (width < 1 || static_cast<std::uint32_t>(width) > view_side_limit) return false;
    // The stored height counts colour and mask rows together, so 2 is the least that leaves a row
    // of picture. The signed comparison also turns away negative heights, those of top-down
    // bitmaps.
    if (stored_height < 2 || static_cast<std::uint32_t>(stored_height / 2) > view_side_limit) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    const bool fields_allowed = bits == 16 || bits == 32;
    if (compression != bi_rgb && !(compression == bi_bitfields && fields_allowed)) return false;
    // Bounds the palette before its size is used: 4 bits allow at most 16 entries, and no depth
    // more than 256.
    if (colours_used > 256 || (bits <= 8 && colours_used > (1u << bits))) return false;

    Bitfields fields{};
    std::uint64_t table = header;
    if (!read_bitfields(bytes, count, header, bits, compression, fields, table)) return false;
    // A count of 0 stands for the full palette at 8 bits or fewer and for none above. Deeper
    // images may still carry a palette; it counts here so that the rows are found after it, though
    // its colours are not used.
    const std::uint64_t palette_entries = colours_used != 0 ? colours_used : bits <= 8 ? (1u << bits) : 0;
    const std::uint64_t rows_at = table + 4 * palette_entries;
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(stored_height / 2);
    // Rows are padded to whole 32-bit units: 17 pixels of 4 bits are 68 bits, which (68 + 31) / 32
    // * 4 makes 12 bytes.
    const std::uint64_t row = (std::uint64_t{w} * bits + 31) / 32 * 4;
    const std::uint64_t mask_row = (std::uint64_t{w} + 31) / 32 * 4;
    const std::uint64_t mask_at = rows_at + row * h;
    if (mask_at > count) return false;
    // Missing colour rows fail the image, but missing mask rows only clear this flag.
    const bool has_mask = mask_at + mask_row * h <= count;
    const std::size_t palette_count = bits <= 8 ? static_cast<std::size_t>(palette_entries) : 0;

    pixels.width = w;
    pixels.height = h;
    // The zero fill matters for indexed images: a pixel whose index lies past a short palette
    // keeps this black.
    pixels.rgba.assign(std::size_t{w} * h * 4, 0);
    pixels.transparency = Transparency::Mask;
    bool any_alpha = false;
    for (std::uint32_t y = 0; y < h; ++y) {
        const std::uint8_t* source = bytes + rows_at + row * (h - 1 - y); // bottom row first
        std::uint8_t* out = pixels.rgba.data() + std::size_t{w} * 4 * y;
        for (std::uint32_t x = 0; x < w; ++x, out += 4) {
            std::uint8_t alpha = 255;
            if (bits <= 8) {
                const std::uint32_t bit = x * bits;
                // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 3 gives
                // bit 12: byte 1, shifted by 8 - 4 - 4 = 0, so the low half.
                const unsigned index = (source[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index < palette_count) {
                    // Palette entries are stored blue, green, red and a fourth byte, which is
                    // ignored.
                    const std::uint8_t* entry = bytes + table + 4 * index;
                    out[0] = entry[2];
                    out[1] = entry[1];
                    out[2] = entry[0];
                }
            } else if (bits == 24) {
                const std::uint8_t* p = source + 3 * x;
                out[0] = p[2];
                out[1] = p[1];
                out[2] = p[0];
            } else {
                const std::uint32_t value = bits == 16 ? le16(source + 2 * x) : le32(source + 4 * x);
                out[0] = fields.red.of(value);
                out[1] = fields.green.of(value);
                out[2] = fields.blue.of(value);
                if (fields.alpha.mask != 0) {
                    alpha = fields.alpha.of(value);
                    // One alpha other than 0 anywhere is enough to make the whole channel count.
                    any_alpha = any_alpha || alpha != 0;
                }
            }
            out[3] = alpha;
        }
    }
    // Here the alphas already written stand and the mask is not consulted. Otherwise the loop
    // below overwrites every alpha, including the zeros of an unused channel, which would hide the
    // whole picture.
    if (any_alpha) {
        pixels.transparency = Transparency::Alpha;
        return true;
    }
    for (std::uint32_t y = 0; y < h; ++y) {
        const std::uint8_t* mask = bytes + mask_at + mask_row * (h - 1 - y);
        std::uint8_t* out = pixels.rgba.data() + std::size_t{w} * 4 * y;
        for (std::uint32_t x = 0; x < w; ++x)
            out[4 * x + 3] = has_mask && (mask[x / 8] >> (7 - x % 8) & 1) != 0 ? 0 : 255;
    }
    return true;
}

bool decode_png_pixels(const std::uint8_t* bytes, std::size_t count, ImagePixels& pixels) {
    DecodedPng png{};
    // This limits the area only: a picture of 1 x 65536 has just as many pixels as one of 256 x
    // 256, so the sides are compared separately after decoding.
    const std::size_t pixel_limit = std::size_t{view_side_limit} * view_side_limit;
    if (decode_png(bytes, count, pixel_limit, nullptr, png).outcome != PngDecodeOutcome::Decoded) return false;
    if (png.width == 0 || png.height == 0 || png.width > view_side_limit || png.height > view_side_limit)
        return false;
    pixels.width = png.width;
    pixels.height = png.height;
    pixels.transparency = Transparency::Alpha;
    pixels.rgba.resize(png.rgba.size());
    // Brings 16-bit samples to 8 bits, rounding to nearest: 32768 becomes 128 and 65535 becomes
    // 255. The largest sum stays below 2^24, so 32 bits are enough.
    std::transform(png.rgba.begin(), png.rgba.end(), pixels.rgba.begin(), [](std::uint16_t sample) {
        return static_cast<std::uint8_t>((std::uint32_t{sample} * 255 + 32767) / 65535);
    });
    return true;
}

bool decode_directory_image(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                            ImagePixels& pixels) {
    // The length is compared with what remains after the offset, not added to it, so a large pair
    // cannot wrap round and pass.
    if (!image.inside || image.entry.offset > count || image.entry.bytes > count - image.entry.offset)
        return false;
    const std::uint8_t* at = bytes + image.entry.offset;
    switch (image.format) {
    case ImageFormat::Bitmap: return decode_bitmap_pixels(at, image.entry.bytes, pixels);
    case ImageFormat::Png: return decode_png_pixels(at, image.entry.bytes, pixels);
    case ImageFormat::Unknown: break;
    }
    return false;
}

} // namespace pixolant
