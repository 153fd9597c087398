// The PNG import over PNGs that are well formed where a byte-level fuzzer
// rarely gets: the input is a recipe (kind, size, palette, tRNS, our own
// chunk, row filters and samples, how the image data is split), and the
// target composes the file from it with correct CRCs, compressing the rows
// itself. Invariant: a PNG that imports gives an icon that loads, and that
// icon exported and imported again gives the same icon bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "document/icon_png.h"
#include "support/png_chunks.h"

using namespace pixolant;

namespace {

using png_chunks::Bytes;

// Reads the recipe a byte at a time; past its end, zeros.
class Recipe {
  public:
    Recipe(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::size_t pick(std::size_t choices) { return byte() % choices; }
    Bytes bytes(std::size_t count) {
        Bytes out(count);
        for (std::uint8_t& b : out) b = byte();
        return out;
    }
    // The rest of the recipe, repeated to fill `count` bytes (zeros when none is left).
    Bytes rest_cycled(std::size_t count) {
        Bytes out(count, 0);
        if (at_ >= size_) return out;
        for (std::size_t i = 0; i < count; ++i) out[i] = data_[at_ + i % (size_ - at_)];
        return out;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

struct Kind {
    std::uint8_t colour_type;
    std::uint8_t depth;
    unsigned channels;
};

constexpr Kind kinds[] = {
    {0, 1, 1}, {0, 2, 1}, {0, 4, 1}, {0, 8, 1}, {0, 16, 1}, {2, 8, 3}, {2, 16, 3}, {3, 1, 1},
    {3, 2, 1}, {3, 4, 1}, {3, 8, 1}, {4, 8, 2}, {4, 16, 2}, {6, 8, 4}, {6, 16, 4},
};

// Filtered rows of one picture (or one interlace pass): a filter byte from
// the recipe (now and then one past the four PNG knows), then the samples.
void append_rows(Recipe& recipe, std::size_t columns, std::size_t rows, unsigned bits, Bytes& samples,
                 std::size_t& taken, Bytes& out) {
    if (columns == 0) return;
    const std::size_t row_bytes = (columns * bits + 7) / 8;
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint8_t filter = recipe.byte();
        out.push_back(filter < 250 ? filter % 5 : filter);
        for (std::size_t x = 0; x < row_bytes; ++x) out.push_back(samples[taken++ % samples.size()]);
    }
}

Bytes image_data(Recipe& recipe, std::uint32_t width, std::uint32_t height, const Kind& kind, bool interlaced,
                 Bytes& samples) {
    Bytes rows;
    std::size_t taken = 0;
    const unsigned bits = kind.depth * kind.channels;
    if (!interlaced) {
        append_rows(recipe, width, height, bits, samples, taken, rows);
        return rows;
    }
    static constexpr unsigned passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& pass : passes) {
        const std::size_t columns = width > pass[0] ? (width - pass[0] + pass[2] - 1) / pass[2] : 0;
        const std::size_t pass_rows = height > pass[1] ? (height - pass[1] + pass[3] - 1) / pass[3] : 0;
        append_rows(recipe, columns, pass_rows, bits, samples, taken, rows);
    }
    return rows;
}

Bytes compose_png(Recipe& recipe) {
    const Kind& kind = kinds[recipe.pick(std::size(kinds))];
    const std::uint8_t shape = recipe.byte();
    // Mostly 32 x 32, which the import takes; now and then another size.
    const std::uint32_t width = shape < 224 ? 32 : 1 + shape % 40;
    const std::uint32_t height = shape < 224 ? 32 : static_cast<std::uint32_t>(1 + recipe.pick(40));
    const bool interlaced = recipe.pick(4) == 0;
    const std::uint8_t layout = recipe.byte();
    Bytes png = png_chunks::signature();
    png_chunks::append_chunk(png, "IHDR", png_chunks::header(width, height, kind.depth, kind.colour_type, interlaced));
    if (layout & 1) png_chunks::append_chunk(png, icon_reserved_chunk, recipe.bytes(recipe.pick(2) ? 16 : recipe.pick(20)));
    if (kind.colour_type == 3 || (layout & 2)) {
        // 16 and 32 entries, the sizes of the exported form, come up often.
        static constexpr std::size_t sizes[] = {16, 32, 16, 32, 1, 2, 15, 17, 31, 33, 256};
        std::size_t entries = sizes[recipe.pick(std::size(sizes))];
        if (kind.colour_type == 3 && entries > (std::size_t{1} << kind.depth)) entries = std::size_t{1} << kind.depth;
        Bytes palette = recipe.bytes(3 * entries);
        if (layout & 4) // our own export's palette starts black, with transparent copies after 16
            for (std::size_t i = 0; i < 3; ++i) palette[i] = 0;
        png_chunks::append_chunk(png, "PLTE", palette);
        if (layout & 8) {
            Bytes alphas = recipe.bytes(recipe.pick(entries + 1));
            if (layout & 16)
                for (std::size_t i = 0; i < alphas.size(); ++i) alphas[i] = i < 16 ? 0xFF : 0;
            png_chunks::append_chunk(png, "tRNS", alphas);
        }
    } else if (layout & 8) {
        png_chunks::append_chunk(png, "tRNS", recipe.bytes(kind.colour_type == 0 ? 2 : kind.colour_type == 2 ? 6 : 1));
    }
    if (layout & 32) png_chunks::append_chunk(png, "tEXt", recipe.bytes(recipe.pick(12)));
    const int level = static_cast<int>(recipe.pick(10));
    const std::size_t splits = 1 + recipe.pick(4);
    const bool surplus = (layout & 64) != 0;
    const std::size_t sample_count = std::size_t{width} * height * kind.channels * (kind.depth == 16 ? 2 : 1);
    Bytes samples = recipe.rest_cycled(sample_count == 0 ? 1 : sample_count);
    Bytes rows = image_data(recipe, width, height, kind, interlaced, samples);
    if (surplus) rows.resize(rows.size() + 64);
    Bytes compressed = png_chunks::zlib_compress(rows, level);
    if (layout & 128 && !compressed.empty()) compressed.pop_back(); // a damaged checksum
    const std::size_t part = compressed.size() / splits + 1;
    for (std::size_t from = 0; from < compressed.size(); from += part)
        png_chunks::append_chunk(png, "IDAT",
                                 Bytes(compressed.begin() + static_cast<std::ptrdiff_t>(from),
                                       compressed.begin() + static_cast<std::ptrdiff_t>(std::min(compressed.size(), from + part))));
    png_chunks::append_chunk(png, "IEND", {});
    return png;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Recipe recipe(data, size);
    const Bytes png = compose_png(recipe);
    const IconPngImport imported = import_icon_png(png.data(), png.size());
    if (imported.outcome == PngImportOutcome::Refused) {
        if (imported.reason.empty()) std::abort();
        return 0;
    }
    const DecodeOutcome outcome = decode_icon_bytes(imported.icon.data(), imported.icon.size()).outcome;
    if (outcome != DecodeOutcome::Loaded && outcome != DecodeOutcome::LoadedUnrecognised) std::abort();
    const IconPngExport exported = export_icon_png(imported.icon.data(), imported.icon.size());
    if (exported.png.empty()) std::abort();
    const IconPngImport again = import_icon_png(exported.png.data(), exported.png.size());
    if (again.outcome != PngImportOutcome::Exact || again.icon != imported.icon) std::abort();
    return 0;
}
