// A whole session in the headless host, start-up to quit: load an icon, paint
// 1,000 cells from the keyboard, save with F3, leave with ESC and Q; and the
// same with --lenient --transparency, painting with the inks Screen and Inverse.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "document/document.h"
#include "app/mode_loop.h"
#include "app/program_state.h"
#include "document/icon.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/dos_files/files.h"
#include "platform/hosts/headless_host.h"
#include "platform/devices/host.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "support/script_text.h"

using namespace pixolant;

namespace {

Document bench_document; // the document the benchmarks of this file work on

// Builds the key script once per run. Each step paints and then moves, so the cell reached by the
// last move of a row is left unpainted there.
std::string painting_script(bool inks) {
    std::string script = inks ? "key ALT+9\nkey ALT+0\nkey ALT+0\n" : "";
    for (int i = 0; i < 1000; ++i) {
        script += i % 2 ? "key BKSP\n" : "key SPACE\n";
        // Direction flips every 31 steps: i = 0 to 30 goes right, 31 to 61 left. In a row of 32
        // cells, 31 moves lead from one edge to the other.
        script += (i / 31) % 2 ? "key LEFT\n" : "key RIGHT\n";
        if (i % 31 == 30) script += "key DOWN\n";
    }
    return script + "key F3\nkey ESC\ntype Q\n";
}

// Uses the shared document as scratch and writes to a relative name, so the working directory must
// already be the scratch one. The pattern takes in all 16 colours: x = 5, y = 3 gives 6.
void write_icon(const char* name) {
    reset_editor_state();
    reset_document(bench_document);
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x) mark_pixel(shown_image(bench_document).picture, x, y, static_cast<EgaColour>((x ^ y) & 15));
    const auto bytes = encode_icon(shown_image(bench_document));
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void BM_WholeSession(benchmark::State& state) {
    const auto previous = std::filesystem::current_path();
    std::string directory =
        (std::filesystem::temp_directory_path() / "pixolant-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, hence the writable buffer. Failing here returns before
    // the working directory has changed, so nothing needs undoing.
    if (mkdtemp(directory.data()) == nullptr) {
        state.SkipWithError("no scratch directory");
        return;
    }
    std::filesystem::current_path(directory);
    write_icon("BENCH.ICO");
    const bool inks = state.range(0) != 0;
    const std::string script = painting_script(inks);
    for (auto _ : state) {
        reset_program_state(false);
        // The two flags are lenient and transparency, set after the reset so that it cannot undo
        // them.
        if (inks) load_rules = DecodeRules{true, true};
        std::strcpy(editor.FileName, "BENCH.ICO");
        HeadlessHost headless;
        std::string error;
        if (!load_script(headless, script, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        set_host(headless);
        try {
            run_main_flow(bench_document, nullptr);
        } catch (const RunEnded&) {
            state.SkipWithError("the session did not come to its quit");
        }
        restore_video_mode();
        // The host lives only for this iteration, so the null host must replace it before it is
        // destroyed.
        set_host(null_host());
    }
    // Leaves the scratch directory before it is deleted.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_WholeSession)->ArgName("inks")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
