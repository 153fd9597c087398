// Files of several images: reading the directory and opening the edited image
// of a file as Windows programs ship it (16 x 16 and 32 x 32 4-bit, 48 x 48
// 8-bit, 32-bit images and a PNG), the worst directory (65,535 entries), and
// the splice a save makes into a large file.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "document/icon_whole_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void put_le(Bytes& out, std::size_t size, std::uint32_t value) {
    for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

Bytes bitmap(std::uint32_t side, std::uint32_t bits) {
    Bytes image;
    for (const std::uint32_t field : {40u, side, 2 * side}) put_le(image, 4, field);
    put_le(image, 2, 1);
    put_le(image, 2, bits);
    for (int i = 0; i < 6; ++i) put_le(image, 4, 0);
    const std::size_t palette = bits <= 8 ? std::size_t{4} << bits : 0;
    const std::size_t rows = ((side * bits + 31) / 32 * 4 + (side + 31) / 32 * 4) * side;
    image.resize(image.size() + palette + rows, 0x11);
    return image;
}

Bytes icon_file(const std::vector<Bytes>& images) {
    Bytes file;
    put_le(file, 2, 0);
    put_le(file, 2, 1);
    put_le(file, 2, static_cast<std::uint32_t>(images.size()));
    std::size_t offset = 6 + 16 * images.size();
    for (const Bytes& image : images) {
        put_le(file, 4, 0);
        put_le(file, 4, 0);
        put_le(file, 4, static_cast<std::uint32_t>(image.size()));
        put_le(file, 4, static_cast<std::uint32_t>(offset));
        offset += image.size();
    }
    for (const Bytes& image : images) file.insert(file.end(), image.begin(), image.end());
    return file;
}

Bytes usual_file() {
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 1, 0, 0, 0, 1, 0, 8, 6};
    png.resize(40000, 0);
    return icon_file({bitmap(16, 4), bitmap(32, 4), bitmap(48, 8), bitmap(32, 32), bitmap(48, 32), png});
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
    Bytes file = icon_file({bitmap(32, 4)});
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
    const Bytes file = icon_file({bitmap(256, 32), bitmap(32, 4), bitmap(16, 4), bitmap(48, 32)});
    reset_document_state();
    std::memcpy(whole_icon_file.bytes, file.data(), file.size());
    DecodeOutcome outcome{};
    open_whole_icon_file(file.size(), outcome);
    for (auto _ : state) {
        compose_whole_icon_file();
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(file.size()) + " bytes");
}
BENCHMARK(BM_SpliceIntoLargeFile);

} // namespace
