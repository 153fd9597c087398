// The CPU a hostile PNG costs the import: a 32 x 32 picture whose image data
// goes on after its rows, a few kB to 16 MB of zlib (4 MB to 16 GB of zeros
// once inflated). Bounded reading refuses each after the same small amount of
// work, whatever its size; under --fit a 40 x 40 one, read as it comes, the
// same; an exported icon's PNG is the yardstick, and a picture of 2048 x
// 2048 fitted row by row that of work well done.
#include <benchmark/benchmark.h>

#include "document/icon_format.h"
#include "document/icon_png.h"
#include "support/png_chunks.h"

using namespace pixolant;

namespace {

void BM_ImportPngBomb(benchmark::State& state) {
    const auto bomb = png_chunks::bomb_png(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const IconPngImport imported = import_icon_png(bomb.data(), bomb.size());
        if (imported.outcome != PngImportOutcome::Refused) state.SkipWithError("the bomb was not refused");
        benchmark::DoNotOptimize(imported);
    }
    state.counters["file_bytes"] = static_cast<double>(bomb.size());
}
// Megabytes of zeros after the rows: 4 MB, 1 GB, 16 GB.
BENCHMARK(BM_ImportPngBomb)->Arg(4)->Arg(1024)->Arg(16384)->Unit(benchmark::kMillisecond);

void BM_FitPngBomb(benchmark::State& state) {
    const auto bomb = png_chunks::bomb_png(static_cast<std::size_t>(state.range(0)), 40);
    for (auto _ : state) {
        const IconPngImport imported = import_icon_png(bomb.data(), bomb.size(), {strict_rules, true, false});
        if (imported.reason != "damaged PNG (too much image data)") state.SkipWithError("the bomb was not refused");
        benchmark::DoNotOptimize(imported);
    }
    state.counters["file_bytes"] = static_cast<double>(bomb.size());
}
BENCHMARK(BM_FitPngBomb)->Arg(4)->Arg(1024)->Arg(16384)->Unit(benchmark::kMillisecond);

// A smooth 8-bit RGB picture of 2048 x 2048 (0.1 MB of zlib), fitted.
void BM_FitLargePicture(benchmark::State& state) {
    constexpr std::uint32_t side = 2048;
    png_chunks::Bytes rows;
    for (std::uint32_t y = 0; y < side; ++y) {
        rows.push_back(0);
        for (std::uint32_t x = 0; x < side; ++x)
            rows.insert(rows.end(), {std::uint8_t(x / 8), std::uint8_t(y / 8), std::uint8_t((x + y) / 16)});
    }
    png_chunks::Bytes png = png_chunks::signature();
    png_chunks::append_chunk(png, "IHDR", png_chunks::header(side, side, 8, 2));
    png_chunks::append_chunk(png, "IDAT", png_chunks::zlib_compress(rows, 6));
    png_chunks::append_chunk(png, "IEND", {});
    for (auto _ : state) {
        const IconPngImport imported = import_icon_png(png.data(), png.size(), {strict_rules, true, false});
        if (imported.outcome != PngImportOutcome::Approximated) state.SkipWithError(imported.reason.c_str());
        benchmark::DoNotOptimize(imported);
    }
    state.counters["file_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_FitLargePicture)->Unit(benchmark::kMillisecond);

// 1,000 compressed text chunks of 1 MB of zeros each (1 kB of zlib each):
// skipped unread rather than inflated.
void BM_ImportPngWithTextBombs(benchmark::State& state) {
    png_chunks::Bytes text = {'k', 0, 0}; // keyword, its end, compression method 0
    const png_chunks::Bytes zeros = png_chunks::zlib_compress(png_chunks::Bytes(1 << 20, 0));
    text.insert(text.end(), zeros.begin(), zeros.end());
    png_chunks::Bytes png = png_chunks::signature();
    png_chunks::append_chunk(png, "IHDR", png_chunks::header(32, 32, 8, 0));
    for (int i = 0; i < 1000; ++i) png_chunks::append_chunk(png, "zTXt", text);
    png_chunks::append_chunk(png, "IDAT", png_chunks::zlib_compress(png_chunks::Bytes(32 * 33, 0)));
    png_chunks::append_chunk(png, "IEND", {});
    for (auto _ : state) {
        const IconPngImport imported = import_icon_png(png.data(), png.size());
        if (imported.outcome == PngImportOutcome::Refused) state.SkipWithError(imported.reason.c_str());
        benchmark::DoNotOptimize(imported);
    }
    state.counters["file_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_ImportPngWithTextBombs)->Unit(benchmark::kMillisecond);

void BM_ImportExportedPng(benchmark::State& state) {
    const IconFileBytes icon = encode_icon_bytes(IconImage{}, variant_a);
    const IconPngExport exported = export_icon_png(icon.data(), icon.size());
    if (exported.png.empty()) state.SkipWithError("no PNG exported");
    for (auto _ : state) benchmark::DoNotOptimize(import_icon_png(exported.png.data(), exported.png.size()));
}
BENCHMARK(BM_ImportExportedPng)->Unit(benchmark::kMicrosecond);

} // namespace
