/*
 * Converts between PNG data and pixel buffers through libpng's two interfaces. Reading, and
 * writing a plain RGBA file, use the simplified png_image calls, which need the version field set
 * first and return zero on failure. Writing a chosen colour type, depth or interlacing uses the
 * low-level calls: samples are laid out as one byte vector per row, and png_of_rows encodes those
 * rows into memory. A libpng failure comes back as an empty result or false, not as an exception.
 */
#include "support/document_png.h"

#include <png.h>

namespace icon_test {

namespace {

// The rest of a read that has begun: the whole picture as RGBA.
RgbaPicture finish_as_rgba(png_image& image) {
    // The format has to be set before PNG_IMAGE_SIZE is used, because the macro works out the byte
    // count from it: a 32 by 32 picture needs 4096 bytes as RGBA.
    image.format = PNG_FORMAT_RGBA;
    RgbaPicture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                        std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    // A row stride of 0 means rows packed without padding, which is the layout RgbaPicture keeps.
    if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    return picture;
}

} // namespace

RgbaPicture read_png(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
    return finish_as_rgba(image);
}

RgbaPicture read_png_bytes(const std::vector<std::uint8_t>& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) return {};
    return finish_as_rgba(image);
}

namespace {

// Write callback for libpng. The io pointer is the output vector handed to png_set_write_fn; the
// data arrives in pieces, appended in order.
void append_to(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The samples of one row in the kind's layout, big-endian at 16 bits.
std::vector<std::uint8_t> row_of_kind(const RgbaPicture& picture, int y, const PngKind& kind) {
    // Byte offsets within an RGBA pixel, in the order the kind stores them. Grey with alpha turns
    // the pixel 10 20 30 40 into 10 40.
    std::vector<int> channels;
    switch (kind.colour_type) {
    case PNG_COLOR_TYPE_GRAY: channels = {0}; break;
    case PNG_COLOR_TYPE_GRAY_ALPHA: channels = {0, 3}; break;
    case PNG_COLOR_TYPE_RGB: channels = {0, 1, 2}; break;
    default: channels = {0, 1, 2, 3}; break;
    }
    std::vector<std::uint8_t> row;
    for (int x = 0; x < picture.width; ++x) {
        const std::uint8_t* pixel = &picture.rgba[static_cast<std::size_t>((y * picture.width + x) * 4)];
        for (int c : channels) {
            row.push_back(pixel[c]);
            // Repeating the byte spreads 8 bits over the full 16-bit range: 0x80 becomes 0x8080
            // and 0xFF becomes 0xFFFF.
            if (kind.bit_depth == 16) row.push_back(pixel[c]); // v * 257
        }
    }
    return row;
}

} // namespace

std::vector<std::uint8_t> png_of_rows(int width, int height, const PngKind& kind,
                                      std::vector<std::vector<std::uint8_t>>& rows);

std::vector<std::uint8_t> png_of_kind(const RgbaPicture& picture, const PngKind& kind) {
    std::vector<std::vector<std::uint8_t>> rows;
    for (int y = 0; y < picture.height; ++y) rows.push_back(row_of_kind(picture, y, kind));
    return png_of_rows(picture.width, picture.height, kind, rows);
}

std::vector<std::uint8_t> png_of_16_bit_rgba(int width, int height, const std::vector<std::uint16_t>& rgba) {
    std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        // With width 2 a row takes 8 samples, so samples 0 to 7 go to row 0 and sample 8 starts
        // row 1. The input must hold width * height * 4 samples for the index to stay in range and
        // the rows to be full.
        auto& row = rows[i / (static_cast<std::size_t>(width) * 4)];
        row.push_back(static_cast<std::uint8_t>(rgba[i] >> 8));
        row.push_back(static_cast<std::uint8_t>(rgba[i] & 0xFF));
    }
    return png_of_rows(width, height, {"RGBA 16", PNG_COLOR_TYPE_RGBA, 16, false}, rows);
}

std::vector<std::uint8_t> png_of_rows(int width, int height, const PngKind& kind,
                                      std::vector<std::vector<std::uint8_t>>& rows) {
    std::vector<std::uint8_t> out;
    std::vector<png_bytep> pointers;
    // These pointers lead into the row vectors, so the rows must not be resized until
    // png_write_image has returned.
    for (auto& row : rows) pointers.push_back(row.data());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // With no error handler given, libpng reports an error by jumping back here, where setjmp then
    // returns non-zero. The vectors are built before this point so that the jump does not pass
    // over their construction.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append_to, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 kind.bit_depth, kind.colour_type, kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The header goes out first, so its fields must be set by now. png_write_image makes the Adam7
    // passes itself when interlacing is on.
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool write_png(const std::string& path, const RgbaPicture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr) != 0;
}

} // namespace icon_test
