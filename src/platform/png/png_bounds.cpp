/*
 * Walks a PNG's chunks in memory and measures the work they ask for, without decoding a picture.
 * png_bounds_exceeded reads the header, derives the expected data size from it and feeds each IDAT
 * chunk to one BoundedInflate, which keeps its zlib state from chunk to chunk.
 */
#include "platform/png/png_bounds.h"

#include <cstring>

namespace pixolant {

namespace {

constexpr std::size_t signature_size = 8;
constexpr std::size_t chunk_overhead = 12; // length, type, CRC
constexpr std::size_t header_size = 13;

// Each byte is widened before its shift; as a plain int, a first byte of 0x80 or more would shift
// into the sign bit.
std::uint32_t big_endian(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

} // namespace

std::uint64_t png_image_data_size(const std::uint8_t* header) {
    const std::uint64_t width = big_endian(header), height = big_endian(header + 4);
    const unsigned depth = header[8], colour_type = header[9], interlaced = header[12];
    unsigned channels = 0;
    switch (colour_type) {
    case 0: channels = 1; break; // grey
    case 2: channels = 3; break; // RGB
    case 3: channels = 1; break; // palette
    case 4: channels = 2; break; // grey and alpha
    case 6: channels = 4; break; // RGBA
    default: return 0;
    }
    if (depth == 0 || depth > 16 || interlaced > 1) return 0;
    const std::uint64_t bits = std::uint64_t{channels} * depth;
    const auto data_of = [&](std::uint64_t columns, std::uint64_t rows) {
        // Bits are rounded up to whole bytes: 10 columns of 4 bits take 5 bytes, 6 with the filter
        // byte. An empty pass has no rows at all, so not even filter bytes count.
        return columns == 0 ? 0 : rows * (1 + (columns * bits + 7) / 8);
    };
    if (interlaced == 0) return data_of(width, height);
    struct Pass {
        unsigned x, y, dx, dy;
    };
    static constexpr Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t size = 0;
    for (const Pass& pass : passes) {
        // Rounds up, and the test keeps the unsigned subtraction from wrapping. For the second
        // pass, which starts at column 4, a width of 5 gives (5 - 4 + 7) / 8 = 1 column and a
        // width of 4 gives none.
        const std::uint64_t columns = width > pass.x ? (width - pass.x + pass.dx - 1) / pass.dx : 0;
        const std::uint64_t rows = height > pass.y ? (height - pass.y + pass.dy - 1) / pass.dy : 0;
        size += data_of(columns, rows);
    }
    return size;
}

BoundedInflate::BoundedInflate(std::uint64_t allowed) : allowed_(allowed) {
    ok_ = inflateInit(&stream_) == Z_OK;
}

BoundedInflate::~BoundedInflate() {
    // Only a stream that inflateInit set up may be ended.
    if (ok_) inflateEnd(&stream_);
}

bool BoundedInflate::feed(const std::uint8_t* data, std::size_t size) {
    if (!ok_ || ended_ || over_) return false;
    stream_.next_in = const_cast<Bytef*>(data);
    stream_.avail_in = static_cast<uInt>(size);
    while (stream_.avail_in > 0) {
        // Every round overwrites the same buffer, as only total_out matters; the limit is thus
        // passed by at most one buffer before the loop stops.
        stream_.next_out = scratch_.data();
        stream_.avail_out = static_cast<uInt>(scratch_.size());
        const int status = inflate(&stream_, Z_NO_FLUSH);
        if (stream_.total_out > allowed_) over_ = true;
        if (status == Z_STREAM_END) ended_ = true;
        if (over_ || ended_ || (status != Z_OK && status != Z_BUF_ERROR)) return false;
        // Nothing was written and zlib can make no progress, so another round would loop for ever.
        if (status == Z_BUF_ERROR && stream_.avail_out == scratch_.size()) return false;
    }
    return true;
}

const char* png_bounds_exceeded(const std::uint8_t* bytes, std::size_t count, std::size_t pixel_limit) {
    std::size_t at = signature_size;
    // The first test must come first: with `at` beyond `count` the subtraction would wrap to a
    // huge number.
    const auto chunk_fits = [&] { return at <= count && count - at >= chunk_overhead; };
    if (!chunk_fits() || big_endian(bytes + at) != header_size || std::memcmp(bytes + at + 4, "IHDR", 4) != 0 ||
        count - at - chunk_overhead < header_size)
        return nullptr;
    const std::uint8_t* header = bytes + at + 8;
    const std::uint64_t pixels = std::uint64_t{big_endian(header)} * big_endian(header + 4);
    if (pixels > pixel_limit) return nullptr;
    BoundedInflate image_data(png_image_data_size(header) + png_surplus_limit);
    for (std::size_t chunks = 0; chunk_fits(); ++chunks) {
        // `at` still stands on IHDR when the loop begins, so the header counts as a chunk too.
        if (chunks == png_chunk_limit) return "too many chunks";
        const std::size_t length = big_endian(bytes + at);
        if (length > count - at - chunk_overhead) return nullptr;
        const std::uint8_t* type = bytes + at + 4;
        // A feed that fails without running over is no verdict; the walk goes on, since the chunk
        // count still has to be checked.
        if (std::memcmp(type, "IDAT", 4) == 0 && !image_data.feed(type + 4, length) && image_data.over())
            return "too much image data";
        if (std::memcmp(type, "IEND", 4) == 0) return nullptr;
        // The length was checked against what remains, so `at` cannot pass `count`.
        at += chunk_overhead + length;
    }
    return nullptr;
}

} // namespace pixolant
