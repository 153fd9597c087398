/*
 * Times encoding an icon to its file bytes and decoding them again. Both benchmarks reset the
 * shared document and fill its shown image with the same pseudo-random picture before the timed
 * loop, so only the conversion itself is measured. Throughput is reported in bytes of icon file.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "document/document.h"
#include "document/icon_format.h"

using namespace pixolant;

namespace {

Document bench_document; // the document the benchmarks of this file work on

void fill_random_picture() {
    // The fixed seed gives the same pixels in every run, which keeps timings comparable.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> colour(0, 15);
    for (EgaColour& pixel : shown_image(bench_document).picture.pixels) pixel = static_cast<EgaColour>(colour(random));
}

void BM_EncodeIcon(benchmark::State& state) {
    reset_editor_state();
    reset_document(bench_document);
    fill_random_picture();
    for (auto _ : state) {
        auto file = encode_icon(shown_image(bench_document));
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(icon_file_size));
}
BENCHMARK(BM_EncodeIcon);

// Variant E is the last one compared, so recognition looks at every palette.
void BM_DecodeIcon(benchmark::State& state) {
    reset_editor_state();
    reset_document(bench_document);
    fill_random_picture();
    auto file = encode_icon(shown_image(bench_document));
    const bool last_variant = state.range(0) != 0;
    if (last_variant) {
        // Only the bytes from offset 68 on are overwritten, as many as the variant's middle holds;
        // the rest stays as encoded.
        std::copy(std::begin(palette_variants[4].middle), std::end(palette_variants[4].middle),
                  file.begin() + 68);
    }
    for (auto _ : state) {
        // Decoding targets the image the file was made from; file is a separate buffer, so each
        // iteration reads the same input.
        benchmark::DoNotOptimize(decode_icon(shown_image(bench_document), file.data(), file.size(), load_rules));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(icon_file_size));
    state.SetLabel(last_variant ? "palette E" : "palette A");
}
BENCHMARK(BM_DecodeIcon)->Arg(0)->Arg(1);

} // namespace
