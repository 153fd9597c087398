// Each key redraws only what it changed: an indicator or the preview.
#include "app/ink_keys.h"

#include "document/icon_format.h"
#include "platform/devices/key_codes.h"
#include "screen/grid.h"

InkKeys ink_keys{};

namespace {

void step_ink(std::int16_t& colour, int which) {
    PixelValue& before = ink_keys.colour_before_ink[which - 1];
    colour = next_ink(static_cast<PixelValue>(colour), before);
    draw_colour_indicator(static_cast<PixelValue>(colour), which);
}

void step_backdrop(const IconImage& picture) {
    preview_backdrop = static_cast<EgaColour>((preview_backdrop + 1) % 16);
    show_preview(picture);
}

} // namespace

PixelValue next_ink(PixelValue colour, PixelValue& before) {
    if (colour == screen_ink) return inverse_ink;
    if (colour == inverse_ink) return before;
    before = colour;
    return screen_ink;
}

bool take_ink_key(const IconImage& picture, int code) {
    if (!transparency_kept()) return false;
    switch (code) {
    case alt_9_scan:
        step_ink(editor.color1, 1);
        return true;
    case alt_0_scan:
        step_ink(editor.color2, 2);
        return true;
    case alt_b_scan:
        step_backdrop(picture);
        return true;
    default:
        return false;
    }
}
