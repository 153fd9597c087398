/*
 * Times clearing, line drawing, flood filling and text output on the in-memory display. Each
 * benchmark calls prepare() once, before its timed loop, and the drawing calls then share the
 * display's state, so an iteration starts from the pixels the one before it left. Handing a pixel
 * of the result to DoNotOptimize keeps the drawing from being discarded as unused.
 */
#include <benchmark/benchmark.h>

#include "platform/devices/display.h"
#include "platform/devices/host.h"

using namespace pixolant;

namespace {

void prepare() {
    set_host(null_host());
    reset_display();
    set_video_mode(graphics_mode);
}

void BM_ClearScreen(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        clear_screen();
        benchmark::DoNotOptimize(display.pixels[175][320]);
    }
}
BENCHMARK(BM_ClearScreen);

// 1,000 lines of every slope, fanned out from the centre of the screen.
void BM_ThousandLines(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            set_colour(static_cast<EgaColour>(i % 16));
            move_to(320, 175);
            // The edge goes round top, right, bottom, left, and along moves 7 pixels per line: i =
            // 5 gives edge 1 and along 35, a line to (639, 35).
            const int edge = i % 4, along = (i * 7) % 640;
            if (edge == 0)
                line_to(along, 0);
            else if (edge == 1)
                line_to(639, along % 350);
            else if (edge == 2)
                line_to(639 - along, 349);
            else
                line_to(0, 349 - along % 350);
        }
        benchmark::DoNotOptimize(display.pixels[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandLines);

void BM_FullScreenFloodFill(benchmark::State& state) {
    prepare();
    EgaColour colour = 1;
    for (auto _ : state) {
        set_colour(colour);
        // Runs through 1 to 15 and back to 1 (15 % 15 + 1), so colour 0 is never used for a fill.
        colour = static_cast<EgaColour>(colour % 15 + 1);
        flood_fill(320, 175, 15);
        benchmark::DoNotOptimize(display.pixels[349][639]);
        // The screen is cleared with the clock stopped, so each fill starts from a cleared screen
        // and only the fill is measured.
        state.PauseTiming();
        clear_screen();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FullScreenFloodFill);

// The whole text raster as the fixed screen prints it: 25 rows of 79 characters.
void BM_TextScreen(benchmark::State& state) {
    prepare();
    char row_text[80];
    for (int i = 0; i < 79; ++i) row_text[i] = static_cast<char>(0x41 + i % 58);
    row_text[79] = '\0';
    for (auto _ : state) {
        set_text_colour(6);
        for (int row = 1; row <= 25; ++row) {
            set_text_position(row, 1);
            output_text(row_text);
        }
        benchmark::DoNotOptimize(display.pixels[349][631]);
    }
    state.SetItemsProcessed(state.iterations() * 25 * 79);
}
BENCHMARK(BM_TextScreen);

} // namespace
