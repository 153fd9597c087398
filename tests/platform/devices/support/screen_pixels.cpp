/*
 * Compares the emulated screen with an earlier copy or a single colour, and moves palette pictures
 * between memory and PNG files through libpng. The screen functions read the shared display.pixels
 * at the moment of the call, so a copy has to be taken before the drawing it is compared with. For
 * PNGs the outer functions own the open file, while the two row helpers own the libpng structures
 * and free them on success and failure alike.
 */
#include "support/screen_pixels.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "platform/devices/display.h"
#include "platform/devices/ega_palette.h"

using namespace pixolant;

namespace screen_test {

std::vector<std::uint8_t> screen_copy() {
    // The framebuffer is taken as one run of bytes, row after row, so pixel (x, y) stands at y *
    // screen_width + x.
    const auto* first = &display.pixels[0][0];
    return {first, first + screen_width * screen_height};
}

int pixels_changed_since(const std::vector<std::uint8_t>& copy) {
    const auto* first = &display.pixels[0][0];
    int count = 0;
    // The copy's length sets the range, so it must not exceed the framebuffer; an empty copy gives
    // 0.
    for (std::size_t i = 0; i < copy.size(); ++i)
        if (first[i] != copy[i]) ++count;
    return count;
}

int pixels_not(int left, int top, int right, int bottom, std::uint8_t colour) {
    int count = 0;
    // Both ends count: corners (0, 0) and (7, 13) cover 8 * 14 = 112 pixels.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (display.pixels[y][x] != colour) ++count;
    return count;
}

namespace {

// libpng reports errors by longjmp; the picture lives in the caller, so nothing
// here is left in an undetermined state when it does.
bool read_palette_rows(std::FILE* file, PalettePicture& picture) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // An error in a later libpng call comes back to this setjmp with a nonzero value, so it takes
    // the same cleanup as a failed creation. The null tests must come first, as png_jmpbuf needs a
    // live structure.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
                         png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
    if (indexed) {
        picture.width = static_cast<int>(png_get_image_width(png, info));
        picture.height = static_cast<int>(png_get_image_height(png, info));
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &colours, &count);
        for (int i = 0; i < count; ++i)
            picture.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
        // Indices of 1, 2 or 4 bits are spread to one byte each, so a row fills exactly width
        // bytes; otherwise a 4-bit row would hold two pixels in each byte.
        png_set_packing(png);
        picture.indices.resize(static_cast<std::size_t>(picture.width) *
                               static_cast<std::size_t>(picture.height));
        for (int y = 0; y < picture.height; ++y)
            png_read_row(png, &picture.indices[static_cast<std::size_t>(y * picture.width)],
                         nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return indexed;
}

// 8-bit indices, the colour numbers, under the default EGA colours.
bool write_screen_rows(std::FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, screen_width, screen_height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = {ega_palette[i].red, ega_palette[i].green, ega_palette[i].blue};
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < screen_height; ++y) png_write_row(png, &display.pixels[y][0]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool write_screen_png(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = write_screen_rows(file);
    // fclose comes first so that the file is closed even after a failed write, and an error in
    // flushing the last bytes also gives false.
    return std::fclose(file) == 0 && written;
}

PalettePicture read_palette_png(const std::string& path) {
    PalettePicture picture;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return picture;
    // An error midway can leave the size and some rows set, so the picture is emptied to bring the
    // width back to 0.
    if (!read_palette_rows(file, picture)) picture = PalettePicture{};
    std::fclose(file);
    return picture;
}

} // namespace screen_test
