#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "platform/devices/display.h"
#include "platform/devices/ega_palette.h"
#include "platform/hosts/headless_host.h"

/* The screen as a palette PNG whose indices are the colour numbers. Until the
   graphics mode is in force the screen shows nothing, so the picture is black.
   libpng reports errors by longjmp, so nothing here needs a destructor. */

namespace {

const EgaColour blank_row[screen_width] = {};

bool write_png(std::FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, screen_width, screen_height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = {ega_palette[i].red, ega_palette[i].green, ega_palette[i].blue};
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    bool shown = display.mode == graphics_mode;
    for (int y = 0; y < screen_height; ++y)
        png_write_row(png, shown ? display.pixels[y] : blank_row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool write_screenshot(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool written = write_png(file);
    if (std::fclose(file) != 0) written = false;
    if (!written) std::remove(path);
    return written;
}
