// The browser's cost with real files: one page of 16 icons, the first page of
// a directory of 10,000 icons (the search reads and sorts the whole directory),
// each further page of that directory and a page back from page 600; and pages over 100,000 files, by
// 8.3 names and by long names that each need an alias.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/document.h"
#include "app/browser.h"
#include "document/icon.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "screen/screen_layout.h"

using namespace pixolant;

namespace {

Document bench_document; // the document the benchmarks of this file work on

using Clock = std::chrono::steady_clock;

struct IconFolder {
    std::string path;

    // `long_names`: "Icon number 0000001 of a large set.ico" rather than I0000001.ICO.
    explicit IconFolder(int count, bool long_names = false) {
        char name[] = "/tmp/pbXXXXXX";
        if (mkdtemp(name) == nullptr) return;
        path = std::string(name) + "/";
        for (int n = 0; n < count; ++n) {
            reset_editor_state();
    reset_document(bench_document);
            for (int i = 0; i < icon_pixels; ++i)
                shown_image(bench_document).picture.pixels[i] = static_cast<EgaColour>((i + n) % 16);
            auto bytes = encode_icon(shown_image(bench_document));
            char file[48];
            std::snprintf(file, sizeof file,
                          long_names ? "Icon number %07d of a large set.ico" : "I%07d.ICO", n);
            std::ofstream(path + file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    ~IconFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// Answers each wait for a key with C, `continues` times, then Q, noting when
// the first and the last page were complete.
struct PagingHost final : Host {
    int continues = 0;
    int keys_given = 0;
    Clock::time_point first_page, last_page;

    void poll(InputCall, bool blocking) override {
        if (!blocking) return;
        Clock::time_point now = Clock::now();
        if (keys_given == 0) first_page = now;
        last_page = now;
        const char letter = keys_given < continues ? 'C' : 'Q';
        keyboard_push({us_scan_code(letter), static_cast<std::uint8_t>(letter)});
        ++keys_given;
    }
    void beep() override {}
};

PagingHost paging_host;

void start_visit(const std::string& directory, int continues) {
    reset_editor_state();
    reset_document(bench_document);
    reset_keyboard();
    reset_mouse(false);
    editor.mouse_present = detect_mouse();
    paging_host = PagingHost{};
    paging_host.continues = continues;
    std::strcpy(editor.FileName, directory.c_str());
}

void set_up_display() {
    reset_display();
    set_host(paging_host);
    set_up_screen();
}

void run_first_page(benchmark::State& state, const IconFolder& folder) {
    set_up_display();
    for (auto _ : state) {
        start_visit(folder.path, 0);
        benchmark::DoNotOptimize(browse_icons(bench_document));
    }
    set_host(null_host());
}

void BM_PageOfSixteenIcons(benchmark::State& state) {
    static const IconFolder folder(16);
    run_first_page(state, folder);
}
BENCHMARK(BM_PageOfSixteenIcons)->Unit(benchmark::kMillisecond);

const IconFolder& large_folder() {
    static const IconFolder folder(10000);
    return folder;
}

void BM_FirstPageOf10000Icons(benchmark::State& state) {
    run_first_page(state, large_folder());
}
BENCHMARK(BM_FirstPageOf10000Icons)->Unit(benchmark::kMillisecond);

// Time per page after the first, from the first page's completion to the last's.
void BM_FurtherPageOf10000Icons(benchmark::State& state) {
    constexpr int continues = 50;
    set_up_display();
    for (auto _ : state) {
        start_visit(large_folder().path, continues);
        benchmark::DoNotOptimize(browse_icons(bench_document));
        std::chrono::duration<double> pages = paging_host.last_page - paging_host.first_page;
        state.SetIterationTime(pages.count() / continues);
    }
    set_host(null_host());
}
BENCHMARK(BM_FurtherPageOf10000Icons)->UseManualTime()->Unit(benchmark::kMillisecond);

// Answers each wait for a key with C up to page 600, then PgUp, then Q,
// noting when PgUp was given and when the page it asked for was complete.
struct PageBackHost final : Host {
    static constexpr int pages_forward = 600;
    int keys_given = 0;
    Clock::time_point asked, shown;

    void poll(InputCall, bool blocking) override {
        if (!blocking) return;
        if (keys_given == pages_forward + 1) shown = Clock::now();
        if (keys_given < pages_forward) {
            keyboard_push({us_scan_code('C'), 'C'});
        } else if (keys_given == pages_forward) {
            asked = Clock::now();
            keyboard_push({page_up_scan, 0});
        } else {
            keyboard_push({us_scan_code('Q'), 'Q'});
        }
        ++keys_given;
    }
    void beep() override {}
};

// A page back restarts the page at its entry of the listing the search read:
// as fast as a page forward, however far into the directory.
void BM_PageBackFromPage600Of10000Icons(benchmark::State& state) {
    PageBackHost host;
    reset_display();
    set_host(host);
    set_up_screen();
    for (auto _ : state) {
        start_visit(large_folder().path, 0);
        host = PageBackHost{};
        set_host(host);
        benchmark::DoNotOptimize(browse_icons(bench_document));
        state.SetIterationTime(std::chrono::duration<double>(host.shown - host.asked).count());
    }
    set_host(null_host());
}
BENCHMARK(BM_PageBackFromPage600Of10000Icons)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

const IconFolder& folder_of_100000(bool long_names) {
    static const IconFolder short_folder(100000);
    static const IconFolder long_folder(100000, true);
    return long_names ? long_folder : short_folder;
}

void BM_FirstPageOf100000(benchmark::State& state) {
    run_first_page(state, folder_of_100000(state.range(0) != 0));
}
BENCHMARK(BM_FirstPageOf100000)
    ->ArgName("long_names")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_FurtherPageOf100000(benchmark::State& state) {
    constexpr int continues = 5;
    set_up_display();
    for (auto _ : state) {
        start_visit(folder_of_100000(state.range(0) != 0).path, continues);
        benchmark::DoNotOptimize(browse_icons(bench_document));
        std::chrono::duration<double> pages = paging_host.last_page - paging_host.first_page;
        state.SetIterationTime(pages.count() / continues);
    }
    set_host(null_host());
}
// Each iteration also runs the search, which the manual time leaves out: a few do.
BENCHMARK(BM_FurtherPageOf100000)
    ->ArgName("long_names")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
