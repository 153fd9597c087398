/*
 * Composes the status line's messages that carry numbers or a reason. Values are printed into
 * short pieces, the pieces are joined into candidate wordings, and the first candidate no wider
 * than the status line is returned. Candidates are therefore listed from the fullest to the
 * barest. Nothing is kept between calls.
 */
#include "app/status_texts.h"

#include <cstdio>
#include <initializer_list>

#include "screen/status_line.h"

namespace pixolant {

namespace {

// The first wording that fits; the last is short enough for any input.
std::string first_fitting(std::initializer_list<std::string> wordings) {
    // A wording of exactly status_line_width characters still fits.
    for (const std::string& wording : wordings)
        if (wording.size() <= status_line_width) return wording;
    // Returned without a width check, so the list must not be empty and its last wording must be
    // short.
    return *(wordings.end() - 1);
}

// The buffer holds 127 characters and the closing zero; snprintf cuts anything longer. The values
// pass as C varargs, so each must match its conversion in the format.
std::string formatted(const char* format, auto... values) {
    char line[128];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

} // namespace

// These fit for all their inputs can be: a directory holds at most 65,535
// images, a PNG a drop imports 1,024 pixels, no RGB distance exceeds 441.7.
std::string image_step_text(int shown, int images, int side) {
    return formatted(" image %d of %d: %dx%d", shown, images, side, side);
}

std::string view_step_text(int shown, int images, std::uint32_t width, std::uint32_t height, unsigned bits,
                           bool png) {
    const std::string image = formatted(" image %d of %d: ", shown, images);
    const std::string size = formatted("%ux%u", width, height);
    const std::string depth = formatted(" %u-bit", bits);
    // Gives up the PNG mark first, then the depth, then the size. Without a PNG the first two
    // wordings are equal, which does no harm.
    return first_fitting({image + size + depth + (png ? " PNG" : "") + ", view", image + size + depth + ", view",
                          image + size + ", view", image + "view"});
}

std::string hot_spot_step_text(const std::string& image_text, int shown, int images, bool view, unsigned x,
                               unsigned y) {
    const std::string hot_spot = formatted("hot spot %u,%u", x, y);
    const std::string image = formatted(" image %d of %d: ", shown, images);
    return first_fitting({image_text + ", " + hot_spot, image + (view ? "view, " : "") + hot_spot, image + hot_spot,
                          " " + hot_spot});
}

std::string hot_spot_text(unsigned x, unsigned y) {
    return formatted(" hot spot %u,%u", x, y);
}

std::string approximation_status_text(int approximated, double largest_distance) {
    return formatted(" %d px approximated, max %.1f", approximated, largest_distance);
}

std::string png_refusal_status_text(const std::string& reason) {
    const std::string whole = " " + reason;
    // The second wording ends before the first " (". If there is none, find gives npos, substr
    // keeps the whole text, and the choice falls to the last wording.
    return first_fitting({whole, whole.substr(0, whole.find(" (")), " PNG refused"});
}

} // namespace pixolant
