// The window host's cost per frame: the screen turned into window pixels at
// scale 1 and 2 (and the 4:3 picture), and, when an X display is at hand
// (DISPLAY set, e.g. Xvfb), a whole frame shown in a real window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/devices/mouse.h"
#include "platform/hosts/window_frame.h"
#include "platform/hosts/window_host.h"

using namespace pixolant;

namespace {

void fill_screen() {
    reset_display();
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) display.pixels[y][x] = EgaColour((x / 4 + y) % 16);
}

void BM_ConvertFrame(benchmark::State& state) {
    fill_screen();
    std::uint32_t colours[16];
    ega_colours_xrgb(colours);
    int scale = int(state.range(0));
    bool aspect = state.range(1) != 0;
    int width = screen_width * scale, height = picture_unit_height(aspect) * scale;
    std::vector<std::uint32_t> out(std::size_t(width) * std::size_t(height));
    for (auto _ : state) {
        convert_frame(display.pixels, colours, out.data(), std::size_t(width), width, height);
        draw_pointer(320, 175, colours[0], colours[15], out.data(), std::size_t(width), width,
                     height);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvertFrame)->ArgNames({"scale", "aspect"})->Args({1, 0})->Args({2, 0})->Args({2, 1});

void BM_ShowFrameInWindow(benchmark::State& state) {
    const char* x_display = std::getenv("DISPLAY");
    if (!x_display || !*x_display) {
        state.SkipWithError("no X display (set DISPLAY, e.g. to an Xvfb)");
        return;
    }
    std::string reason;
    std::unique_ptr<Host> window = make_window_host({int(state.range(0)), false, false}, reason);
    if (!window) {
        state.SkipWithError(("no window: " + reason).c_str());
        return;
    }
    fill_screen();
    set_video_mode(graphics_mode);
    reset_mouse(true);
    detect_mouse();
    show_pointer();
    for (auto _ : state) {
        ++display.generation;
        window->before_mode_restore(); // shows the frame at once
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShowFrameInWindow)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
