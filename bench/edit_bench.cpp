// The edit mode's costs as the user meets them: one paint by key and by button
// (each a whole visit of the mode: entry, the paint, F4 to leave), F9 and F5
// over the whole icon, the repaint after loading, and the screen set-up.
#include <benchmark/benchmark.h>

#include "document/document.h"
#include "app/edit_mode.h"
#include "document/icon.h"
#include "app/load_save.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"

using namespace pixolant;

namespace {

Document bench_document; // the document the benchmarks of this file work on

constexpr KeyCode space_key = key_space;
constexpr KeyCode f4_key{f4_scan, 0};
constexpr KeyCode f5_key{f5_scan, 0};
constexpr KeyCode f9_key{f9_scan, 0};

// Releases the buttons at the second pointer read: one click.
class OneClickHost final : public Host {
  public:
    int reads = 0;
    void poll(InputCall call, bool blocking) override {
        if (call == InputCall::ReadPointer && ++reads == 2) mouse_host_buttons(0);
        if (blocking && keyboard_empty()) throw RunEnded();
    }
    void beep() override {}
};

void prepare_editor(bool with_mouse) {
    set_host(null_host());
    reset_display();
    reset_keyboard();
    reset_mouse(with_mouse);
    reset_editor_state();
    reset_document(bench_document);
    set_up_screen();
    editor.mouse_present = detect_mouse();
}

void run_keys(std::initializer_list<KeyCode> keys) {
    for (const KeyCode key : keys) keyboard_push(key);
    benchmark::DoNotOptimize(edit_mode(bench_document));
}

void BM_PaintByKey(benchmark::State& state) {
    prepare_editor(false);
    editor.color1 = 12;
    for (auto _ : state) run_keys({space_key, f4_key});
}
BENCHMARK(BM_PaintByKey);

void BM_PaintByButton(benchmark::State& state) {
    prepare_editor(true);
    OneClickHost click;
    set_host(click);
    editor.color1 = 12;
    for (auto _ : state) {
        editor.cursor_column = 5;
        editor.cursor_row = 7;
        click.reads = 0;
        mouse_host_buttons(1);
        run_keys({f4_key});
    }
    set_host(null_host());
}
BENCHMARK(BM_PaintByButton);

void BM_FloodByF9(benchmark::State& state) {
    prepare_editor(false);
    for (auto _ : state) {
        editor.color1 =
            static_cast<std::int16_t>(advance_colour(static_cast<EgaColour>(editor.color1)));
        run_keys({f9_key, f4_key});
    }
}
BENCHMARK(BM_FloodByF9);

// Equal drawing colours on a one-colour icon: every cell is repainted each time.
void BM_ChangeAllByF5OverAFullIcon(benchmark::State& state) {
    prepare_editor(false);
    flood_icon(shown_image(bench_document).picture, 3, 'E');
    editor.color2 = 3;
    for (auto _ : state) run_keys({f5_key, f4_key});
}
BENCHMARK(BM_ChangeAllByF5OverAFullIcon);

void BM_ShowIcon(benchmark::State& state) {
    prepare_editor(false);
    for (int i = 0; i < icon_pixels; ++i) shown_image(bench_document).picture.pixels[i] = static_cast<EgaColour>(i % 16);
    for (auto _ : state) show_icon(shown_image(bench_document).picture);
}
BENCHMARK(BM_ShowIcon);

} // namespace
