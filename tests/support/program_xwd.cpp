/*
 * Decodes a window dump into packed RGB values. The whole file is read into memory, its header
 * fields are checked against the file's size, and only then is the picture sized and filled. A
 * file that fails a check gives the empty picture, so width 0 is the sign of failure.
 */
#include "support/program_xwd.h"

#include <fstream>
#include <iterator>

namespace program_test {

namespace {

std::uint32_t big_endian(const std::vector<unsigned char>& d, std::size_t at) {
    return std::uint32_t(d[at]) << 24 | std::uint32_t(d[at + 1]) << 16 |
           std::uint32_t(d[at + 2]) << 8 | d[at + 3];
}

// Counts the zero bits below the mask: 0xFF0000 gives 16. An empty mask gives 0 instead of looping
// forever.
int shift_of(std::uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

WindowPicture read_xwd(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> d(std::istreambuf_iterator<char>(in), {});
    WindowPicture picture;
    // The fixed header is 25 fields of 4 bytes, so the fields below can be read without further
    // checks.
    if (d.size() < 100) return picture;
    auto field = [&](int i) { return big_endian(d, std::size_t(i) * 4); };
    const std::uint32_t header_size = field(0), version = field(1), format = field(2);
    const std::uint32_t width = field(4), height = field(5), byte_order = field(7);
    const std::uint32_t bits_per_pixel = field(11), bytes_per_line = field(12);
    const std::uint32_t red = field(14), green = field(15), blue = field(16), colours = field(19);
    if (version != 7 || format != 2 || bits_per_pixel != 32 || width > 8192 || height > 8192)
        return picture;
    // Colour map entries of 12 bytes lie between header and pixels: a header of 107 bytes with 256
    // colours puts the pixels at 3179.
    const std::size_t data = std::size_t(header_size) + std::size_t(colours) * 12;
    if (data + std::size_t(bytes_per_line) * height > d.size()) return picture;
    picture.width = int(width);
    picture.height = int(height);
    picture.rgb.resize(std::size_t(width) * height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows are stepped by the stated line length, which may include padding after the last
            // pixel.
            std::size_t at = data + std::size_t(y) * bytes_per_line + std::size_t(x) * 4;
            // Byte order 0 means lowest byte first. It applies to the pixels only; the header is
            // big-endian either way.
            std::uint32_t v = byte_order == 0 ? std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 |
                                                    std::uint32_t(d[at + 2]) << 16 |
                                                    std::uint32_t(d[at + 3]) << 24
                                              : big_endian(d, at);
            std::uint32_t r = (v & red) >> shift_of(red), g = (v & green) >> shift_of(green),
                          b = (v & blue) >> shift_of(blue);
            picture.rgb[std::size_t(y) * width + x] = r << 16 | g << 8 | b;
        }
    return picture;
}

} // namespace program_test
