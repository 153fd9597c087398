#include <cstdio>
#include <vector>

#include "platform/devices/display.h"
#include "platform/devices/ega_palette.h"
#include "platform/hosts/headless_host.h"
#include "platform/png/png_bytes.h"

/* The screen as a palette PNG whose indices are the colour numbers. Until the
   graphics mode is in force the screen shows nothing, so the picture is black. */

namespace {

const EgaColour blank_screen[screen_height][screen_width] = {};

} // namespace

bool write_screenshot(const char* path) {
    PngColour colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = {ega_palette[i].red, ega_palette[i].green, ega_palette[i].blue, 0xFF};
    const bool shown = display.mode == graphics_mode;
    const IndexedPicture picture{screen_width, screen_height,
                                 shown ? &display.pixels[0][0] : &blank_screen[0][0], colours, 16,
                                 nullptr};
    std::vector<std::uint8_t> png;
    if (!encode_indexed_png(picture, png)) return false;
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    if (std::fclose(file) != 0) written = false;
    if (!written) std::remove(path);
    return written;
}
