// Alt+N through a file of several images as Windows programs ship them
// (32 x 32, 16 x 16, 32 x 32 and 16 x 16 4-bit beside a 48 x 48 8-bit and a
// 32 x 32 32-bit image), under --lenient: twelve steps (three times round) in
// one visit of the edit mode, with no image holding an edit and with an edit
// in every one, and the step alone without the repaint; and F3's save of the
// whole file, without and with those edits.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "document/document.h"
#include "app/edit_mode.h"
#include "app/load_save.h"
#include "app/program_state.h"
#include "document/icon_format.h"
#include "document/icon_whole_file.h"
#include "platform/devices/host.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/keyboard.h"
#include "screen/screen_layout.h"
#include "document/support/document_icon_bytes.h"
#include "support/multi_icon_bytes.h"

using namespace pixolant;

namespace {

Document bench_document; // the document the benchmarks of this file work on

constexpr KeyCode alt_n_key{alt_n_scan, 0};
constexpr KeyCode f4_key{f4_scan, 0};
constexpr int editable_images = 4;
constexpr int steps_a_visit = 3 * editable_images;

// A scratch directory as the current one while the benchmark runs.
class ScratchHere {
  public:
    ScratchHere() : previous_(std::filesystem::current_path()) {
        path_ = (std::filesystem::temp_directory_path() / "pixolant-bench-XXXXXX").string();
        if (mkdtemp(path_.data()) == nullptr) std::abort();
        std::filesystem::current_path(path_);
    }
    ~ScratchHere() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }

  private:
    std::filesystem::path previous_;
    std::string path_;
};

// Opens the file in the edit mode's state; with `edits`, one pixel painted in
// every 16-colour image.
bool open_file(bool edits) {
    using namespace icon_test;
    const Bytes file = multi_icon_file({standard_bitmap_image(32, 1), standard_bitmap_image(16, 2),
                                        standard_bitmap_image(32, 3), standard_bitmap_image(16, 4),
                                        bitmap_image(48, 8, 5), bitmap_image(32, 32, 6)});
    std::ofstream("MULTI.ICO", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    reset_program_state(false);
    set_host(null_host());
    load_rules = lenient_rules;
    set_up_screen();
    show_mode_panel('E');
    std::strcpy(editor.FileName, "MULTI.ICO");
    if (load_icon(bench_document) != 1) return false;
    if (edits) {
        editor.color1 = 12;
        for (int i = 0; i < editable_images; ++i) {
            keyboard_push(key_space);
            keyboard_push(alt_n_key);
        }
        keyboard_push(f4_key);
        edit_mode(bench_document);
        int edited = 0;
        for (const DocumentImage& image : bench_document.images) edited += image.change == Changed;
        if (edited != editable_images || !unsaved_changes(bench_document)) return false;
    }
    return true;
}

void BM_AltNThroughTheImages(benchmark::State& state) {
    ScratchHere scratch;
    if (!open_file(state.range(0) != 0)) {
        state.SkipWithError("the file does not open");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < steps_a_visit; ++i) keyboard_push(alt_n_key);
        keyboard_push(f4_key);
        benchmark::DoNotOptimize(edit_mode(bench_document));
    }
    state.counters["per_step"] = benchmark::Counter(steps_a_visit, benchmark::Counter::kIsIterationInvariantRate |
                                                                       benchmark::Counter::kInvert);
    load_rules = strict_rules;
}
BENCHMARK(BM_AltNThroughTheImages)->ArgName("parked_edits")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The step alone, without the repaint.
void BM_StepAlone(benchmark::State& state) {
    ScratchHere scratch;
    if (!open_file(state.range(0) != 0)) {
        state.SkipWithError("the file does not open");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(step_to_next_image(bench_document, load_rules));
    load_rules = strict_rules;
}
BENCHMARK(BM_StepAlone)->ArgName("parked_edits")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SaveTheWholeFile(benchmark::State& state) {
    ScratchHere scratch;
    if (!open_file(state.range(0) != 0)) {
        state.SkipWithError("the file does not open");
        return;
    }
    for (auto _ : state) {
        save_icon(bench_document);
        benchmark::ClobberMemory();
    }
    load_rules = strict_rules;
}
BENCHMARK(BM_SaveTheWholeFile)->ArgName("parked_edits")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
