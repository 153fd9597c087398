// The undo history and the editing tools: undo and redo of a step that changed
// every pixel (colours alone, and colours and mask), the fill of a whole
// one-colour icon (alone, and as a whole visit of the edit mode with its
// repaint), and the memory that 1,000 steps take.
#include <benchmark/benchmark.h>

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

namespace {

constexpr KeyCode f4_key{0x3E, 0};
constexpr KeyCode ctrl_z_key{44, ctrl_z_character};
constexpr KeyCode ctrl_y_key{21, ctrl_y_character};
constexpr KeyCode alt_f_key{alt_f_scan, 0};

void whole_picture_step() {
    begin_step();
    for (EgaColour& pixel : icon_image.pixels) pixel = static_cast<EgaColour>((pixel + 1) % 16);
    end_step();
}

// Every pixel changes its colour and its mask bit.
void whole_picture_step_with_the_mask() {
    begin_step();
    for (PixelValue& pixel : icon_image.pixels) pixel = static_cast<PixelValue>((pixel + 17) % 32);
    end_step();
}

void prepare_editor() {
    set_host(null_host());
    reset_display();
    reset_keyboard();
    reset_mouse(false);
    reset_document_state();
    set_up_screen();
}

void run_keys(std::initializer_list<KeyCode> keys) {
    for (const KeyCode key : keys) keyboard_push(key);
    benchmark::DoNotOptimize(edit_mode());
}

void BM_UndoThenRedoOfAWholePictureStep(benchmark::State& state) {
    reset_document_state();
    whole_picture_step();
    for (auto _ : state) {
        benchmark::DoNotOptimize(undo_step());
        benchmark::DoNotOptimize(redo_step());
    }
}
BENCHMARK(BM_UndoThenRedoOfAWholePictureStep);

void BM_UndoThenRedoOfAWholePictureStepWithTheMask(benchmark::State& state) {
    reset_document_state();
    whole_picture_step_with_the_mask();
    for (auto _ : state) {
        benchmark::DoNotOptimize(undo_step());
        benchmark::DoNotOptimize(redo_step());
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
    reset_document_state();
    EgaColour colour = 0;
    for (auto _ : state) {
        colour = advance_colour(colour);
        fill_area(icon_image, 17, 9, colour);
        benchmark::DoNotOptimize(icon_image.pixels[0]);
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

// The history's fixed size, and what of it 1,000 steps fill: steps of one
// pixel, and steps that change every pixel.
void BM_MemoryOfAThousandSteps(benchmark::State& state) {
    double small = 0, whole = 0, with_mask = 0;
    for (auto _ : state) {
        reset_document_state();
        for (int i = 0; i < 1000; ++i) {
            begin_step();
            mark_pixel(i % 32, 0, static_cast<EgaColour>(1 + i % 15));
            end_step();
        }
        small = 2.0 * undo_history.words_used + 1000.0 * sizeof(HistoryStep);
        reset_document_state();
        for (int i = 0; i < 1000; ++i) whole_picture_step();
        whole = 2.0 * undo_history.words_used + 1000.0 * sizeof(HistoryStep);
        reset_document_state();
        for (int i = 0; i < 1000; ++i) whole_picture_step_with_the_mask();
        with_mask = 2.0 * undo_history.words_used + 1000.0 * sizeof(HistoryStep);
    }
    state.counters["history_bytes"] = static_cast<double>(sizeof(UndoHistory));
    state.counters["one_pixel_steps_bytes"] = small;
    state.counters["whole_picture_steps_bytes"] = whole;
    state.counters["whole_picture_steps_with_mask_bytes"] = with_mask;
}
BENCHMARK(BM_MemoryOfAThousandSteps)->Iterations(1);

} // namespace
