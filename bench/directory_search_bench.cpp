// The directory search over 10,000 files, once with plain 8.3 names and once
// with long names that all need aliases, and the cost of opening one file by
// its alias in such a directory (what the browser pays for each thumbnail).
#include "platform/dos_files/files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <stdexcept>
#include <string>

using namespace pixolant;

namespace {

constexpr int file_count = 10000;

struct ScratchDirectory {
    std::string path;
    explicit ScratchDirectory(const char* name_format) {
        path = "/tmp/pixolant-bench-XXXXXX";
        // mkdtemp replaces the six X's in place, so path holds the real directory name from here
        // on, at the same length.
        if (mkdtemp(path.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        for (int i = 0; i < file_count; ++i) {
            char name[64];
            // name_format must take exactly one int: "I%05d.ico" with i = 42 gives I00042.ico. The
            // running number keeps the names distinct, so the directory ends up with file_count
            // empty files.
            std::snprintf(name, sizeof name, name_format, i);
            std::FILE* file = std::fopen((path + "/" + name).c_str(), "w");
            if (file == nullptr) throw std::runtime_error("cannot create a file");
            std::fclose(file);
        }
    }
    ~ScratchDirectory() {
        // FTW_DEPTH visits the entries before the directory that holds them, so the directory is
        // already empty when remove reaches it. FTW_PHYS keeps the walk from following symbolic
        // links.
        nftw(
            path.c_str(),
            [](const char* entry, const struct stat*, int, struct FTW*) { return remove(entry); },
            16, FTW_DEPTH | FTW_PHYS);
    }
};

void search_everything(benchmark::State& state, const char* name_format) {
    const ScratchDirectory directory(name_format);
    const std::string pattern = directory.path + "\\*.ICO";
    DirectorySearch search;
    for (auto _ : state) {
        std::size_t found = 0;
        // find_first starts the search and find_next carries it on through the same search object,
        // until one of them reports no more matches.
        for (bool more = find_first(pattern.c_str(), search); more; more = find_next(search))
            ++found;
        // A search that misses or repeats a file would give a meaningless time, so a count other
        // than file_count marks the run as failed.
        if (found != file_count) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * file_count);
}

void BM_SearchShortNames(benchmark::State& state) {
    search_everything(state, "I%05d.ico");
}
void BM_SearchLongNames(benchmark::State& state) {
    search_everything(state, "Long icon name %05d.ico");
}

void BM_OpenByAliasAmongLongNames(benchmark::State& state) {
    const ScratchDirectory directory("Long icon name %05d.ico");
    // The names all begin with the same letters, LONGIC once the space is dropped, so only the
    // number after the tilde tells their aliases apart.
    const std::string alias = directory.path + "\\LONGIC~1.ICO";
    for (auto _ : state) {
        const FileHandle file = open_for_reading(alias.c_str());
        if (file == no_file) state.SkipWithError("alias not found");
        // Closing within the loop keeps handles from piling up over the iterations; its cost is
        // part of the measured time.
        close_file(file);
    }
}

BENCHMARK(BM_SearchShortNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLongNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenByAliasAmongLongNames)->Unit(benchmark::kMillisecond);

} // namespace
