#include <string>
#include <vector>

#include "platform/devices/display.h"
#include "platform/devices/ega_palette.h"
#include "platform/hosts/headless_host.h"
#include "platform/hosts/output_file.h"
#include "platform/png/png_bytes.h"

namespace pixolant {

/* The screen as a palette PNG whose indices are the colour numbers. Until the
   graphics mode is in force the screen shows nothing, so the picture is black. */

namespace {

const EgaColour blank_screen[screen_height][screen_width] = {};

} // namespace

bool write_screenshot(const char* path, std::string* why) {
    PngColour colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = {ega_palette[i].red, ega_palette[i].green, ega_palette[i].blue, 0xFF};
    const bool shown = display.mode == graphics_mode;
    const IndexedPicture picture{screen_width, screen_height,
                                 shown ? &display.pixels[0][0] : &blank_screen[0][0], colours, 16,
                                 nullptr};
    std::vector<std::uint8_t> png;
    std::string reason = "the picture could not be encoded";
    const bool written =
        encode_indexed_png(picture, png) && write_output_file(path, png.data(), png.size(), reason);
    if (!written && why != nullptr) *why = reason;
    return written;
}

} // namespace pixolant
