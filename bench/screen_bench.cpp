// The whole-screen drawings: the fixed screen (start and every rebuild), the flood
// and change-all redraws of the grid, and painting every cell as a loaded icon is.
#include <benchmark/benchmark.h>

#include "document/document.h"
#include "document/icon.h"
#include "platform/devices/display.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"

using namespace pixolant;

namespace {

Document bench_document; // the document the benchmarks of this file work on

void prepare() {
    reset_display();
    reset_mouse();
    reset_editor_state();
    reset_document(bench_document);
    set_up_screen();
}

void BM_SetUpScreen(benchmark::State& state) {
    prepare();
    for (auto _ : state) benchmark::DoNotOptimize(set_up_screen());
}
BENCHMARK(BM_SetUpScreen);

void BM_FloodIcon(benchmark::State& state) {
    prepare();
    EgaColour colour = 0;
    for (auto _ : state) {
        flood_icon(shown_image(bench_document).picture, colour, 'E');
        colour = advance_colour(colour);
    }
}
BENCHMARK(BM_FloodIcon);

void BM_ChangeAllOfAFullIcon(benchmark::State& state) {
    prepare();
    flood_icon(shown_image(bench_document).picture, 3, 'E');
    EgaColour from = 3;
    for (auto _ : state) {
        const EgaColour to = advance_colour(from);
        change_all(shown_image(bench_document).picture, from, to);
        from = to;
    }
}
BENCHMARK(BM_ChangeAllOfAFullIcon);

void BM_PaintEveryCell(benchmark::State& state) {
    prepare();
    for (auto _ : state)
        for (int row = 0; row < icon_size; ++row)
            for (int column = 0; column < icon_size; ++column)
                paint_cell(icon_size, column, row, 0, static_cast<EgaColour>((row + column) % 16));
}
BENCHMARK(BM_PaintEveryCell);

} // namespace
