/*
 * Composes icon and cursor files in memory, byte by byte: single images first, as bitmaps or bare
 * PNG headers, then a directory and the images behind it. multi_icon_file() is told no sizes but
 * reads side and bit count back out of each image's own header, so an image has to begin with one
 * of the two headers made here. The finished bytes can then be altered in place with put_le() at
 * offsets from entry_at(), which is also how the cursor file is made out of an icon file.
 */
#include "support/multi_icon_bytes.h"

namespace icon_test {

namespace {

void append_le(Bytes& out, std::size_t size, std::uint32_t value) {
    for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

Bytes bitmap_image(int side, int bit_count, unsigned seed) {
    Bytes image;
    append_le(image, 4, 40);
    append_le(image, 4, static_cast<std::uint32_t>(side));
    // The height field counts colour rows and mask rows together, so a 16 pixel image says 32.
    append_le(image, 4, static_cast<std::uint32_t>(2 * side));
    append_le(image, 2, 1);
    append_le(image, 2, static_cast<std::uint32_t>(bit_count));
    for (int i = 0; i < 6; ++i) append_le(image, 4, 0); // compression .. important colours
    const int colours = bit_count <= 8 ? 1 << bit_count : 0;
    for (int i = 0; i < colours; ++i) append_le(image, 4, static_cast<std::uint32_t>(i) * 0x0F0F0Fu);
    // Rows fill whole 4-byte units: 16 pixels of 24 bits are 384 bits or 48 bytes, and their mask
    // row takes 4, so (48 + 4) * 16 = 832 bytes follow.
    const std::size_t row = (static_cast<std::size_t>(side) * static_cast<std::size_t>(bit_count) + 31) / 32 * 4;
    const std::size_t mask_row = (static_cast<std::size_t>(side) + 31) / 32 * 4;
    unsigned state = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < (row + mask_row) * static_cast<std::size_t>(side); ++i) {
        state = state * 1103515245u + 12345u;
        image.push_back(static_cast<std::uint8_t>(state >> 16));
    }
    return image;
}

Bytes png_image_stub(int side) {
    Bytes image = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int shift = 24; shift >= 0; shift -= 8) image.push_back(static_cast<std::uint8_t>(side >> shift));
    for (int shift = 24; shift >= 0; shift -= 8) image.push_back(static_cast<std::uint8_t>(side >> shift));
    const std::uint8_t rest[] = {8, 6, 0, 0, 0, 0x12, 0x34, 0x56, 0x78, 0, 0, 0, 0, 'I', 'E', 'N', 'D'};
    image.insert(image.end(), std::begin(rest), std::end(rest));
    return image;
}

Bytes multi_icon_file(const std::vector<Bytes>& images, std::size_t gap, std::size_t trailing) {
    Bytes file;
    append_le(file, 2, 0);
    append_le(file, 2, 1);
    append_le(file, 2, static_cast<std::uint32_t>(images.size()));
    // Runs ahead of the bytes, so it must add gap and size just as the second loop writes them:
    // two images with a gap of 4 put the first at 6 + 32 + 4 = 42.
    std::size_t offset = 6 + 16 * images.size();
    for (const Bytes& image : images) {
        offset += gap;
        // Byte 1 tells the kinds apart: 'P' in a PNG signature, 0 in a bitmap, whose header size
        // of 40 is stored low byte first.
        const bool png = image.size() > 8 && image[1] == 'P';
        const std::uint32_t side = png ? image[19] : get_le(image, 4, 4);
        const std::uint32_t bits = png ? 32 : get_le(image, 14, 2);
        file.push_back(static_cast<std::uint8_t>(side));
        file.push_back(static_cast<std::uint8_t>(side));
        // The palette size has one byte: 4 bits give 16, while the 256 of 8 bits does not fit and
        // is written as 0. A side of 256 turns into 0 above in the same way.
        file.push_back(static_cast<std::uint8_t>(bits < 8 ? 1u << bits : 0));
        file.push_back(0);
        append_le(file, 2, 1);
        append_le(file, 2, bits);
        append_le(file, 4, static_cast<std::uint32_t>(image.size()));
        append_le(file, 4, static_cast<std::uint32_t>(offset));
        offset += image.size();
    }
    for (const Bytes& image : images) {
        file.insert(file.end(), gap, 0xEE);
        file.insert(file.end(), image.begin(), image.end());
    }
    file.insert(file.end(), trailing, 0xEE);
    return file;
}

void put_le(Bytes& file, std::size_t offset, std::size_t size, std::uint32_t value) {
    for (std::size_t i = 0; i < size; ++i) file[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t get_le(const Bytes& file, std::size_t offset, std::size_t size) {
    std::uint32_t value = 0;
    // From the last byte down, so that the first ends up lowest: 0x28 0x00 reads as 40.
    for (std::size_t i = size; i-- > 0;) value = value << 8 | file[offset + i];
    return value;
}

std::size_t entry_at(std::size_t index) {
    return 6 + 16 * index;
}

Bytes black_white_image(int side) {
    const auto rows = static_cast<std::size_t>(side), row_bytes = (rows + 31) / 32 * 4;
    // Filled with zeros, which leaves each pixel on palette entry 0 and the mask opaque; only
    // fields that are not 0 are set below. Side 16 gives 48 + 2 * 16 * 4 = 176 bytes.
    Bytes image(black_white_colour_rows + 2 * rows * row_bytes, 0);
    put_le(image, 0, 4, 40);
    put_le(image, 4, 4, static_cast<std::uint32_t>(side));
    put_le(image, 8, 4, static_cast<std::uint32_t>(2 * side));
    put_le(image, 12, 2, 1);
    put_le(image, 14, 2, 1);
    for (std::size_t i = 44; i < 47; ++i) image[i] = 255; // entry 1: white
    return image;
}

Bytes four_state_cursor_image() {
    constexpr int side = 16;
    constexpr std::size_t row_bytes = 4, colour_rows = black_white_colour_rows, mask_rows = colour_rows + side * row_bytes;
    Bytes image = black_white_image(side);
    put_le(image, 20, 4, static_cast<std::uint32_t>(image.size() - colour_rows));
    // Runs over the 16 colour rows and the 16 mask rows behind them, so that a reader taking
    // padding for pixels gives a wrong picture.
    for (std::size_t row = 0; row < 2 * side; ++row) {
        image[colour_rows + row * row_bytes + 2] = 0xA5;
        image[colour_rows + row * row_bytes + 3] = 0xA5;
    }
    image[colour_rows] = 0x50; // XOR 0 1 0 1
    image[mask_rows] = 0x30;   // AND 0 0 1 1
    return image;
}

Bytes four_state_cursor() {
    Bytes file = multi_icon_file({four_state_cursor_image()});
    // Type 2 marks a cursor file, whose entries keep the hot spot where an icon's entry has planes
    // and bit count.
    put_le(file, 2, 2, 2);
    put_le(file, entry_at(0) + 4, 2, 5);
    put_le(file, entry_at(0) + 6, 2, 3);
    return file;
}

} // namespace icon_test
