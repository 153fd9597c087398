// Straight lines. Each line is walked along its longer axis from the end point
// with the smaller x (the upper one when x is equal), and the other coordinate
// is the exact value rounded to the nearest pixel, halves towards the far end.
// So a line and its reverse cover the same pixels, horizontal, vertical and
// 45-degree lines are exact, and both end points are always drawn.
//
// Only the part on the screen is walked: the first on-screen step is found
// arithmetically, so lines with far-away end points cost no more than others.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/devices/display.h"

namespace pixolant {

namespace {

using Wide = std::int64_t;

// The line from (x0, y0) to (x1, y1); true when a pixel landed on the screen.
bool draw_line(Wide x0, Wide y0, Wide x1, Wide y1) {
    if (x1 < x0 || (x1 == x0 && y1 < y0)) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (x1 < 0 || x0 >= screen_width || std::max(y0, y1) < 0 || std::min(y0, y1) >= screen_height)
        return false;

    const Wide dx = x1 - x0;
    const Wide dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const Wide y_step = y1 >= y0 ? 1 : -1;
    const bool x_major = dx >= dy;
    const Wide steps = x_major ? dx : dy; // the major axis advances one pixel per step
    const Wide rise = x_major ? dy : dx;  // the minor axis advances `rise` per `steps`
    const Wide major0 = x_major ? x0 : y0;
    const Wide major_step = x_major ? 1 : y_step;
    const Wide major_limit = x_major ? screen_width : screen_height;

    // Steps whose major coordinate lies on the screen.
    Wide first = 0, last = steps;
    if (major_step > 0) {
        first = std::max(first, -major0);
        last = std::min(last, major_limit - 1 - major0);
    } else {
        first = std::max(first, major0 - (major_limit - 1));
        last = std::min(last, major0);
    }

    // Minor offset at step k: floor(k * rise / steps + 1/2), carried with the
    // remainder `error` = 2 k rise + steps - 2 steps offset, in [0, 2 steps).
    Wide offset = 0, error = steps;
    if (steps > 0 && first > 0) {
        const auto product = static_cast<std::uint64_t>(first) * static_cast<std::uint64_t>(rise);
        const auto quotient = static_cast<Wide>(product / static_cast<std::uint64_t>(steps));
        const auto remainder = static_cast<Wide>(product % static_cast<std::uint64_t>(steps));
        const bool rounds_up = 2 * remainder >= steps;
        offset = quotient + (rounds_up ? 1 : 0);
        error = 2 * remainder + steps - (rounds_up ? 2 * steps : 0);
    }

    bool drew = false;
    for (Wide k = first; k <= last; ++k) {
        const Wide major = major0 + major_step * k;
        const Wide x = x_major ? major : x0 + offset;
        const Wide y = x_major ? y0 + y_step * offset : major;
        if (x >= 0 && x < screen_width && y >= 0 && y < screen_height) {
            display.pixels[y][x] = display.colour;
            drew = true;
        }
        error += 2 * rise;
        if (error >= 2 * steps) {
            error -= 2 * steps;
            ++offset;
        }
    }
    return drew;
}

} // namespace

void move_to(int x, int y) {
    display.x = x;
    display.y = y;
}

void line_to(int x, int y) {
    if (draw_line(display.x, display.y, x, y)) ++display.generation;
    display.x = x;
    display.y = y;
}

} // namespace pixolant
