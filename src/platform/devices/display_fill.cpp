// Flood fill up to a boundary colour, scanline by scanline.
//
// A pixel is open while it is on the screen, not of the boundary colour and not
// yet claimed. Claimed pixels are those filled or waiting on the stack, so the
// fill never revisits a pixel, even where the area already holds the fill
// colour. Each pixel is pushed at most once, which bounds the stack by the
// number of pixels: even a fill of the whole screen cannot overflow it.
#include <cstdint>
#include <cstring>

#include "platform/devices/display.h"

namespace pixolant {

namespace {

constexpr int words_per_row = screen_width / 64;
static_assert(screen_width % 64 == 0);

struct Seed {
    std::int16_t x, y;
};

std::uint64_t claimed[screen_height][words_per_row];
Seed pending[screen_width * screen_height];
int pending_count;
EgaColour boundary_colour;

bool is_claimed(int x, int y) {
    return (claimed[y][x / 64] >> (x % 64)) & 1;
}
void claim(int x, int y) {
    claimed[y][x / 64] |= std::uint64_t{1} << (x % 64);
}

bool open(int x, int y) {
    return !is_claimed(x, y) && display.pixels[y][x] != boundary_colour;
}

void push(int x, int y) {
    claim(x, y);
    pending[pending_count++] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

// Pushes the first pixel of every open run of row y between left and right.
void queue_runs(int y, int left, int right) {
    if (y < 0 || y >= screen_height) return;
    bool in_run = false;
    for (int x = left; x <= right; ++x) {
        const bool is_open = open(x, y);
        if (is_open && !in_run) push(x, y);
        in_run = is_open;
    }
}

void fill_run_from(Seed seed) {
    const int y = seed.y;
    EgaColour* row = display.pixels[y];
    int left = seed.x, right = seed.x;
    row[seed.x] = display.colour;
    while (left > 0 && open(left - 1, y)) {
        claim(--left, y);
        row[left] = display.colour;
    }
    while (right < screen_width - 1 && open(right + 1, y)) {
        claim(++right, y);
        row[right] = display.colour;
    }
    queue_runs(y - 1, left, right);
    queue_runs(y + 1, left, right);
}

} // namespace

void flood_fill(int x, int y, EgaColour boundary) {
    boundary_colour = boundary & 0x0F;
    if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
    if (display.pixels[y][x] == boundary_colour) return;
    std::memset(claimed, 0, sizeof claimed);
    pending_count = 0;
    push(x, y);
    while (pending_count > 0) fill_run_from(pending[--pending_count]);
    ++display.generation;
}

} // namespace pixolant
