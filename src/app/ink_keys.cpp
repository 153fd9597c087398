// Each key redraws only what it changed: an indicator or the preview.
#include "app/ink_keys.h"

#include "screen/grid.h"

namespace pixolant {

// Zeroed at the start: an ink that was not reached through step_ink steps on to colour 0 until a
// first step stores another.
InkKeys ink_keys{};

namespace {

// `which` is 1 for color1 and 2 for color2, hence the slot at `which - 1`.
void step_ink(std::int16_t& colour, int which) {
    PixelValue& before = ink_keys.colour_before_ink[which - 1];
    colour = next_ink(static_cast<PixelValue>(colour), before);
    draw_colour_indicator(static_cast<PixelValue>(colour), which);
}

void step_backdrop(const IconImage& picture) {
    // The remainder takes colour 15 back to 0.
    preview_backdrop = static_cast<EgaColour>((preview_backdrop + 1) % 16);
    show_preview(picture);
}

} // namespace

// From colour 4 the calls give Screen (4 stored in `before`), Inverse, then 4 again; `before` is
// written only when leaving a colour that is no ink.
PixelValue next_ink(PixelValue colour, PixelValue& before) {
    if (colour == screen_ink) return inverse_ink;
    if (colour == inverse_ink) return before;
    before = colour;
    return screen_ink;
}

KeyEffect ink_color1_key(Document&) {
    step_ink(editor.color1, 1);
    return {};
}

KeyEffect ink_color2_key(Document&) {
    step_ink(editor.color2, 2);
    return {};
}

KeyEffect backdrop_key(Document& document) {
    step_backdrop(shown_image(document).picture);
    return {};
}

} // namespace pixolant
