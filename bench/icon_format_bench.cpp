/*
 * Measures how many bytes of icon file are encoded and decoded per second. Both benchmarks start
 * from a reset document and put a random picture into the shared `icon_image`, which encode_icon
 * reads without being given it; the decoding benchmark encodes that picture once, before timing,
 * and decodes the same bytes each round.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "document/icon_format.h"

namespace {

void fill_random_picture() {
    // The fixed seed gives every run the same picture, so results can be compared.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> colour(0, 15);
    for (EgaColour& pixel : icon_image.pixels) pixel = static_cast<EgaColour>(colour(random));
}

void BM_EncodeIcon(benchmark::State& state) {
    reset_document_state();
    fill_random_picture();
    for (auto _ : state) {
        auto file = encode_icon();
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(icon_file_size));
}
BENCHMARK(BM_EncodeIcon);

// Variant E is the last one compared, so recognition looks at every palette.
void BM_DecodeIcon(benchmark::State& state) {
    reset_document_state();
    fill_random_picture();
    auto file = encode_icon();
    const bool last_variant = state.range(0) != 0;
    if (last_variant) {
        // Turns the encoded file into a variant E one by overwriting the middle of its palette.
        // The headers take 6 + 16 + 40 = 62 bytes, so offset 68 lies six bytes into the palette.
        std::copy(std::begin(palette_variants[4].middle), std::end(palette_variants[4].middle),
                  file.begin() + 68);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(decode_icon(file.data(), file.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(icon_file_size));
    state.SetLabel(last_variant ? "palette E" : "palette A");
}
BENCHMARK(BM_DecodeIcon)->Arg(0)->Arg(1);

} // namespace
