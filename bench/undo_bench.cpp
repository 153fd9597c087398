// The undo history and the editing tools: undo and redo of a step that changed
// every pixel (colours alone, and colours and mask), the fill of a whole
// one-colour icon (alone, and as a whole visit of the edit mode with its
// repaint), and the memory that 1,000 steps take.
#include <benchmark/benchmark.h>

#include "document/document.h"
#include "app/edit_mode.h"
#include "document/edit_tools.h"
#include "document/icon.h"
#include "document/undo_history.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "screen/screen_layout.h"

using namespace pixolant;

namespace {

Document bench_document; // the document the benchmarks of this file work on

constexpr KeyCode f4_key{0x3E, 0};
constexpr KeyCode ctrl_z_key{44, ctrl_z_character};
constexpr KeyCode ctrl_y_key{21, ctrl_y_character};
constexpr KeyCode alt_f_key{alt_f_scan, 0};

void whole_picture_step() {
    begin_step(shown_image(bench_document).history, shown_image(bench_document).picture);
    for (EgaColour& pixel : shown_image(bench_document).picture.pixels) pixel = static_cast<EgaColour>((pixel + 1) % 16);
    end_step(shown_image(bench_document).history, shown_image(bench_document).picture);
}

// Every pixel changes its colour and its mask bit.
void whole_picture_step_with_the_mask() {
    begin_step(shown_image(bench_document).history, shown_image(bench_document).picture);
    for (PixelValue& pixel : shown_image(bench_document).picture.pixels) pixel = static_cast<PixelValue>((pixel + 17) % 32);
    end_step(shown_image(bench_document).history, shown_image(bench_document).picture);
}

void prepare_editor() {
    set_host(null_host());
    reset_display();
    reset_keyboard();
    reset_mouse(false);
    reset_editor_state();
    reset_document(bench_document);
    set_up_screen();
}

void run_keys(std::initializer_list<KeyCode> keys) {
    for (const KeyCode key : keys) keyboard_push(key);
    benchmark::DoNotOptimize(edit_mode(bench_document));
}

void BM_UndoThenRedoOfAWholePictureStep(benchmark::State& state) {
    reset_editor_state();
    reset_document(bench_document);
    whole_picture_step();
    for (auto _ : state) {
        benchmark::DoNotOptimize(undo_step(shown_image(bench_document).history, shown_image(bench_document).picture));
        benchmark::DoNotOptimize(redo_step(shown_image(bench_document).history, shown_image(bench_document).picture));
    }
}
BENCHMARK(BM_UndoThenRedoOfAWholePictureStep);

void BM_UndoThenRedoOfAWholePictureStepWithTheMask(benchmark::State& state) {
    reset_editor_state();
    reset_document(bench_document);
    whole_picture_step_with_the_mask();
    for (auto _ : state) {
        benchmark::DoNotOptimize(undo_step(shown_image(bench_document).history, shown_image(bench_document).picture));
        benchmark::DoNotOptimize(redo_step(shown_image(bench_document).history, shown_image(bench_document).picture));
    }
}
BENCHMARK(BM_UndoThenRedoOfAWholePictureStepWithTheMask);

// Ctrl+Z and Ctrl+Y in one visit of the edit mode, each repainting all 1,024 cells.
void BM_UndoThenRedoByKeysWithTheRepaint(benchmark::State& state) {
    prepare_editor();
    whole_picture_step();
    for (auto _ : state) run_keys({ctrl_z_key, ctrl_y_key, f4_key});
}
BENCHMARK(BM_UndoThenRedoByKeysWithTheRepaint);

void BM_FillOfTheWholeIcon(benchmark::State& state) {
    reset_editor_state();
    reset_document(bench_document);
    EgaColour colour = 0;
    for (auto _ : state) {
        colour = advance_colour(colour);
        fill_area(shown_image(bench_document).picture, 17, 9, colour);
        benchmark::DoNotOptimize(shown_image(bench_document).picture.pixels[0]);
    }
}
BENCHMARK(BM_FillOfTheWholeIcon);

// Alt+F over a one-colour icon, as one step, with the repaint of every cell.
void BM_FillByAltFWithTheRepaint(benchmark::State& state) {
    prepare_editor();
    for (auto _ : state) {
        editor.color1 =
            static_cast<std::int16_t>(advance_colour(static_cast<EgaColour>(editor.color1)));
        run_keys({alt_f_key, f4_key});
    }
}
BENCHMARK(BM_FillByAltFWithTheRepaint);

// What 1,000 steps keep: steps of one pixel, and steps that change every
// pixel, the history's memory growing with its steps.
double kept_bytes(const UndoHistory& history) {
    double bytes = sizeof(UndoHistory);
    for (const HistoryStep& step : history.steps)
        bytes += static_cast<double>(sizeof(HistoryStep) + step.changes.capacity() * sizeof(std::uint32_t) +
                                     step.colours.capacity() + step.masks.capacity());
    return bytes;
}

void BM_MemoryOfAThousandSteps(benchmark::State& state) {
    double small = 0, whole = 0, with_mask = 0;
    for (auto _ : state) {
        reset_editor_state();
        reset_document(bench_document);
        DocumentImage& image = shown_image(bench_document);
        for (int i = 0; i < 1000; ++i) {
            begin_step(image.history, image.picture);
            mark_pixel(image.picture, i % 32, 0, static_cast<EgaColour>(1 + i % 15));
            end_step(image.history, image.picture);
        }
        small = kept_bytes(image.history);
        reset_editor_state();
        reset_document(bench_document);
        for (int i = 0; i < 1000; ++i) whole_picture_step();
        whole = kept_bytes(shown_image(bench_document).history);
        reset_editor_state();
        reset_document(bench_document);
        for (int i = 0; i < 1000; ++i) whole_picture_step_with_the_mask();
        with_mask = kept_bytes(shown_image(bench_document).history);
    }
    state.counters["empty_history_bytes"] = static_cast<double>(sizeof(UndoHistory));
    state.counters["one_pixel_steps_bytes"] = small;
    state.counters["whole_picture_steps_bytes"] = whole;
    state.counters["whole_picture_steps_with_mask_bytes"] = with_mask;
}
BENCHMARK(BM_MemoryOfAThousandSteps)->Iterations(1);

} // namespace
