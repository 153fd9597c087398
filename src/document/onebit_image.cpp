// The layout is read from the image's own header (its size, its colours used)
// and every row is found from the side rounded up to 32 bits, all in 64 bits
// and against the image's bytes before anything there is read or written.
#include "document/onebit_image.h"

#include <algorithm>
#include <utility>

namespace pixolant {

namespace {

constexpr std::size_t info_header_size = 40;

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Where the two planes of an accepted image lie. At 1 bit a pixel the colour rows are as long as
// the mask rows, so a single row length serves both.
struct OnebitLayout {
    std::size_t colour_rows; // offsets in the file, bottom row first
    std::size_t mask_rows;
    std::size_t row; // bytes a row, padded to 32 bits
    int side;
};

// Entries are four bytes, of which the fourth is not compared. The order matters as well as the
// colours: with black first, a set colour bit means white, which both decoding and encoding rely
// on. A palette of white then black is refused.
bool black_white(const std::uint8_t* palette) {
    const std::uint8_t black[3] = {0, 0, 0}, white[3] = {255, 255, 255};
    return std::equal(black, black + 3, palette) && std::equal(white, white + 3, palette + 4);
}

// The image's planes within the file, when it is a 1-bit black and white one.
bool onebit_layout(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image, OnebitLayout& layout) {
    // The one gate for reading and writing alike: it fills `layout` only after every check has
    // passed, so the callers index the planes without further tests.
    if (bytes == nullptr || !image.inside || image.overlaps || image.format != ImageFormat::Bitmap) return false;
    if (image.entry.offset > count || image.entry.bytes > count - image.entry.offset) return false;
    const std::uint8_t* at = bytes + image.entry.offset;
    const std::uint64_t size = image.entry.bytes;
    if (size < info_header_size) return false;
    const std::uint32_t header = le32(at);
    const std::uint32_t width = le32(at + 4);
    const std::uint32_t stored_height = le32(at + 8);
    // Two 16-bit fields are read as one number, the planes in the low half and the bits a pixel in
    // the high half, so one comparison checks both.
    const std::uint32_t planes_bits = le32(at + 12); // planes 1, 1 bit a pixel
    const std::uint32_t compression = le32(at + 16);
    const std::uint32_t colours_used = le32(at + 32);
    const bool side_taken = width == 16 || width == 32 || width == 48;
    // The width is limited to the three sides before it is doubled, so the doubling cannot wrap,
    // and the height test makes the image square. A colour count of 0 means the full palette, here
    // two entries as well.
    if (header < info_header_size || !side_taken || stored_height != 2 * width || planes_bits != 0x00010001u ||
        compression != 0 || (colours_used != 0 && colours_used != 2))
        return false;
    // Gives 4 bytes a row for sides 16 and 32, and 8 for side 48.
    const std::uint64_t row = (std::uint64_t{width} + 31) / 32 * 4;
    const std::uint64_t rows_at = std::uint64_t{header} + 8;
    // Both planes must be there in full: for side 48 after a 40-byte header, 48 + 2 * 8 * 48 = 816
    // bytes. This also proves that the palette is present, so it has to come before the palette is
    // read below.
    if (rows_at + 2 * row * width > size) return false;
    if (!black_white(at + header)) return false;
    const std::uint64_t colour_rows = image.entry.offset + rows_at;
    layout = {static_cast<std::size_t>(colour_rows), static_cast<std::size_t>(colour_rows + row * width),
              static_cast<std::size_t>(row), static_cast<int>(width)};
    return true;
}

bool bit_at(const std::uint8_t* row, int x) {
    // The leftmost pixel is the highest bit: x = 10 is found in byte 1, shifted down by 5.
    return (row[x / 8] >> (7 - x % 8) & 1) != 0;
}

// Changes the one bit and keeps the other seven of its byte, so pixels can be written one after
// another in place.
void set_bit(std::uint8_t* row, int x, bool on) {
    const auto bit = static_cast<std::uint8_t>(0x80u >> (x % 8));
    row[x / 8] = static_cast<std::uint8_t>(on ? row[x / 8] | bit : row[x / 8] & ~bit);
}

} // namespace

// Searches in storage order, bottom row first, and gives 0 when every pixel is a one-bit state.
PixelValue first_value_outside_onebit_states(const IconImage& picture) {
    const auto outside = std::find_if(picture.pixels.begin(), picture.pixels.end(),
                                      [](PixelValue value) { return !is_onebit_state(value); });
    return outside != picture.pixels.end() ? *outside : PixelValue{0};
}

// Applies the very test that decoding and encoding start with, so an image accepted here also
// decodes.
bool is_onebit_black_white(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image) {
    OnebitLayout layout{};
    return onebit_layout(bytes, count, image, layout);
}

bool decode_onebit_image(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                         IconImage& picture) {
    OnebitLayout layout{};
    if (!onebit_layout(bytes, count, image, layout)) return false;
    // Decoded into a picture of its own and moved out at the end; on false the caller's picture is
    // unchanged.
    IconImage decoded(layout.side);
    for (int y = 0; y < layout.side; ++y) { // y counts from the bottom, as the picture's rows do
        const std::uint8_t* colour = bytes + layout.colour_rows + layout.row * static_cast<std::size_t>(y);
        const std::uint8_t* mask = bytes + layout.mask_rows + layout.row * static_cast<std::size_t>(y);
        for (int x = 0; x < layout.side; ++x) {
            const PixelValue value = bit_at(colour, x) ? 15 : 0;
            // Together the two bits give four values: plain black or white with the mask bit
            // clear, and with it set the screen (black) or the inverse of the screen (white).
            decoded.pixels[y * layout.side + x] = bit_at(mask, x) ? static_cast<PixelValue>(value | mask_bit) : value;
        }
    }
    picture = std::move(decoded);
    return true;
}

// Overwrites the pixels in place, so the image keeps its length, header and palette. Everything is
// checked before the first write: the layout, a picture of the same side with a full set of
// pixels, and no value that the two planes cannot hold. A false return therefore leaves the bytes
// untouched.
bool encode_onebit_image(std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                         const IconImage& picture) {
    OnebitLayout layout{};
    if (!onebit_layout(bytes, count, image, layout) || layout.side != picture.side ||
        picture.pixels.size() != static_cast<std::size_t>(picture.side) * static_cast<std::size_t>(picture.side) ||
        !std::all_of(picture.pixels.begin(), picture.pixels.end(), is_onebit_state))
        return false;
    for (int y = 0; y < layout.side; ++y) {
        std::uint8_t* colour = bytes + layout.colour_rows + layout.row * static_cast<std::size_t>(y);
        std::uint8_t* mask = bytes + layout.mask_rows + layout.row * static_cast<std::size_t>(y);
        // Stops at the side, so the padding keeps its old bytes: the last two of each row for
        // sides 16 and 48.
        for (int x = 0; x < layout.side; ++x) {
            const PixelValue value = picture.pixels[y * layout.side + x];
            // The colour bit is taken without the mask bit, so an inverse pixel sets both planes
            // and a screen pixel only the mask, the reverse of what decoding does.
            set_bit(colour, x, colour_part(value) == 15);
            set_bit(mask, x, is_masked(value));
        }
    }
    return true;
}

} // namespace pixolant
