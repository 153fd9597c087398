/*
 * Makes PNG files from their parts: packed rows, a zlib stream around them, and chunks that carry
 * length, type, data and CRC. A caller starts with signature() and appends chunks in the order the
 * file is to have, since append_chunk() checks neither type nor order; bomb_png() shows the whole
 * path. Compression goes through deflate_into(), which keeps the zlib state between calls, so one
 * stream can be fed in several pieces and cut at a flush.
 */
#include "support/png_chunks.h"

#include <zlib.h>

#include <stdexcept>

namespace png_chunks {

namespace {

void append_big_endian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Deflates `data` into `out` with the given flush, appending what comes out.
void deflate_into(z_stream& stream, const Bytes& data, int flush, Bytes& out) {
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::uint8_t buffer[65536];
    // A full buffer may mean that more output waits, so deflate is called again until it leaves
    // room. If the output ended exactly at the buffer's end, that extra call adds nothing and
    // reports Z_BUF_ERROR, which is harmless and so not tested for.
    do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        if (deflate(&stream, flush) == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0 || stream.avail_in > 0);
}

} // namespace

Bytes filtered_rows(std::uint32_t width, std::uint32_t height, unsigned bits, bool interlaced,
                    const std::function<std::uint64_t(std::uint32_t, std::uint32_t)>& pixel) {
    struct Pass {
        std::uint32_t x, y, dx, dy;
    };
    static const std::vector<Pass> whole = {{0, 0, 1, 1}};
    // First column and row, then the steps between them: in an 8 x 8 picture the second pass holds
    // the single pixel (4, 0), the last one the four odd rows whole.
    static const std::vector<Pass> adam7 = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    Bytes out;
    for (const Pass& pass : interlaced ? adam7 : whole) {
        if (pass.x >= width) continue; // a pass without columns has no rows either
        for (std::uint32_t y = pass.y; y < height; y += pass.dy) {
            out.push_back(0);
            std::uint64_t held = 0;
            unsigned held_bits = 0;
            for (std::uint32_t x = pass.x; x < width; x += pass.dx) {
                const std::uint64_t value = pixel(x, y);
                for (unsigned b = bits; b-- > 0;) {
                    held = held << 1 | ((value >> b) & 1);
                    if (++held_bits == 8) {
                        out.push_back(static_cast<std::uint8_t>(held));
                        held = 0;
                        held_bits = 0;
                    }
                }
            }
            // A row ends on a whole byte, its last bits moved to the top: three 1-bit pixels 1 0 1
            // are held as 5 and stored as 0xA0.
            if (held_bits > 0) out.push_back(static_cast<std::uint8_t>(held << (8 - held_bits)));
        }
    }
    return out;
}

Bytes signature() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

void append_chunk(Bytes& png, std::string_view type, const Bytes& data) {
    append_big_endian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    // The CRC covers type and data but not the length, hence the start taken after the length was
    // written.
    const uLong crc = crc32(0, png.data() + start, static_cast<uInt>(png.size() - start));
    append_big_endian(png, static_cast<std::uint32_t>(crc));
}

Bytes header(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colour_type,
             std::uint8_t interlaced) {
    Bytes data;
    append_big_endian(data, width);
    append_big_endian(data, height);
    // The two zeros are the compression and filter methods, the only values PNG defines; the data
    // comes to 13 bytes.
    data.insert(data.end(), {depth, colour_type, 0, 0, interlaced});
    return data;
}

Bytes zlib_compress(const Bytes& data, int level) {
    z_stream stream{};
    if (deflateInit(&stream, level) != Z_OK) throw std::runtime_error("deflateInit failed");
    Bytes out;
    deflate_into(stream, data, Z_FINISH, out);
    deflateEnd(&stream);
    return out;
}

Bytes bomb_png(std::size_t surplus_megabytes, std::uint32_t side) {
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit failed");
    Bytes stream_bytes;
    // The rows (filter byte and grey samples each), then a full flush: what
    // follows starts byte-aligned with no history, so it can be repeated.
    deflate_into(stream, Bytes(std::size_t{side} * (side + 1), 0), Z_FULL_FLUSH, stream_bytes);
    Bytes megabyte_of_zeros;
    // The same stream goes on, so this piece has no zlib header of its own and can be repeated
    // behind the rows. Z_FINISH is not used, because a final block would end the stream for a
    // decoder before the repeats.
    deflate_into(stream, Bytes(1 << 20, 0), Z_FULL_FLUSH, megabyte_of_zeros);
    deflateEnd(&stream);
    for (std::size_t i = 0; i < surplus_megabytes; ++i)
        stream_bytes.insert(stream_bytes.end(), megabyte_of_zeros.begin(), megabyte_of_zeros.end());
    Bytes png = signature();
    append_chunk(png, "IHDR", header(side, side, 8, 0));
    append_chunk(png, "IDAT", stream_bytes);
    append_chunk(png, "IEND", {});
    return png;
}

} // namespace png_chunks
