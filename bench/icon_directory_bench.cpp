// Files of several images: reading the directory and opening the edited image
// of a file as Windows programs ship it (16 x 16 and 32 x 32 4-bit, 48 x 48
// 8-bit, 32-bit images and a PNG), the worst directory (65,535 entries), and
// the splice a save makes into a large file.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "document/document.h"
#include "document/icon_whole_file.h"
#include "support/multi_icon_bytes.h"

using namespace pixolant;

namespace {

Document bench_document; // the document the benchmarks of this file work on

using icon_test::Bytes;

Bytes bitmap(int side, int bits) {
    return icon_test::bitmap_image(side, bits, 1);
}

Bytes usual_file() {
    Bytes png = icon_test::png_image_stub(256);
    png.resize(40000, 0);
    return icon_test::multi_icon_file({bitmap(16, 4), bitmap(32, 4), bitmap(48, 8), bitmap(32, 32), bitmap(48, 32), png});
}

void BM_OpenUsualFile(benchmark::State& state) {
    const Bytes file = usual_file();
    for (auto _ : state) {
        const WholeFileDecoded decoded = decode_whole_icon_file(file.data(), file.size(), lenient_rules);
        benchmark::DoNotOptimize(decoded.image.decoded.image);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_OpenUsualFile);

void BM_Read65535Entries(benchmark::State& state) {
    Bytes file = icon_test::multi_icon_file({bitmap(32, 4)});
    file[4] = 0xFF;
    file[5] = 0xFF;
    file.resize(6 + 16 * 65535 + 744, 0);
    for (auto _ : state) {
        const IconFileDirectory directory = read_icon_directory(file.data(), file.size());
        benchmark::DoNotOptimize(directory.images.data());
    }
}
BENCHMARK(BM_Read65535Entries)->Unit(benchmark::kMillisecond);

// The save of a 288 KB file (256 x 256 32-bit and the usual images): the
// splice alone, without the disk.
void BM_SpliceIntoLargeFile(benchmark::State& state) {
    const Bytes file = icon_test::multi_icon_file({bitmap(256, 32), bitmap(32, 4), bitmap(16, 4), bitmap(48, 32)});
    reset_editor_state();
    reset_document(bench_document);
    DecodeOutcome outcome{};
    open_whole_icon_file(bench_document, Bytes(file), lenient_rules, outcome);
    for (auto _ : state) {
        compose_whole_icon_file(bench_document, lenient_rules);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(file.size()) + " bytes");
}
BENCHMARK(BM_SpliceIntoLargeFile);

} // namespace
