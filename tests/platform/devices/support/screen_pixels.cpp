#include "support/screen_pixels.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "platform/devices/display.h"

namespace screen_test {

std::vector<std::uint8_t> screen_copy() {
    const auto* first = &display.pixels[0][0];
    return {first, first + screen_width * screen_height};
}

int pixels_changed_since(const std::vector<std::uint8_t>& copy) {
    const auto* first = &display.pixels[0][0];
    int count = 0;
    for (std::size_t i = 0; i < copy.size(); ++i)
        if (first[i] != copy[i]) ++count;
    return count;
}

int pixels_not(int left, int top, int right, int bottom, std::uint8_t colour) {
    int count = 0;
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

} // namespace

PalettePicture read_palette_png(const std::string& path) {
    PalettePicture picture;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return picture;
    if (!read_palette_rows(file, picture)) picture = PalettePicture{};
    std::fclose(file);
    return picture;
}

} // namespace screen_test
