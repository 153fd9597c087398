// Any PNG from a byte buffer. A palette PNG is read as palette and indices
// (its RGBA follows from them); every other kind goes through libpng's
// transformations to 16-bit RGBA, so that no precision is lost before the
// colours are matched: expanded, 8 bits widened, grey to RGB, opaque alpha
// added, interlacing undone. Gamma and colour profiles are not
// applied: the samples are taken as they stand.
//
// Damage is refused, not repaired: a CRC error in any chunk, data cut short,
// a missing IEND. So is a PNG that would ask for unbounded work (see
// png_bounds.h); the ancillary chunks that libpng would inflate (text and
// colour profiles), which no picture here uses, are skipped unread. libpng reports errors by longjmp, so the function that calls
// setjmp keeps every object with a destructor in the caller's frame.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>

#include "platform/png/png_bounds.h"
#include "platform/png/png_bytes.h"

namespace pixolant {

namespace {

constexpr std::size_t chunk_memory_limit = 1u << 20; // text and profile chunks

struct ReadContext {
    const std::uint8_t* bytes;
    std::size_t count;
    std::size_t position;
    bool cut_short;
    std::size_t pixel_limit;
    const char* chunk_names;
    DecodedPng* out;
    std::vector<png_bytep> rows;
    char error[200];
    bool too_many_pixels;
};

void read_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* context = static_cast<ReadContext*>(png_get_io_ptr(png));
    if (length > context->count - context->position) {
        context->cut_short = true;
        png_error(png, "cut short");
    }
    std::memcpy(data, context->bytes + context->position, length);
    context->position += length;
}

[[noreturn]] void keep_error(png_structp png, png_const_charp message) {
    auto* context = static_cast<ReadContext*>(png_get_error_ptr(png));
    std::strncpy(context->error, message, sizeof context->error - 1);
    png_longjmp(png, 1);
}

void quiet_warning(png_structp, png_const_charp) {}

bool names_chunk(const char* names, const png_byte* name) {
    for (std::size_t at = 0; names[at] != '\0'; at += 4)
        if (std::memcmp(names + at, name, 4) == 0) return true;
    return false;
}

void keep_chunks(ReadContext& context, png_structp png, png_infop info) {
    if (context.chunk_names == nullptr) return;
    png_unknown_chunkp chunks = nullptr;
    const int count = png_get_unknown_chunks(png, info, &chunks);
    for (int i = 0; i < count; ++i) {
        if (!names_chunk(context.chunk_names, chunks[i].name)) continue;
        PngChunk& kept = context.out->chunks.emplace_back();
        std::memcpy(kept.name, chunks[i].name, 4);
        kept.name[4] = '\0';
        kept.data.assign(chunks[i].data, chunks[i].data + chunks[i].size);
    }
}

std::uint16_t widened(std::uint8_t sample) { return static_cast<std::uint16_t>(sample * 257); }

// The RGBA of a palette picture, from its palette; an index past the palette
// is opaque black, as libpng's own expansion gives it.
void expand_palette(DecodedPng& out) {
    out.rgba.resize(out.indices.size() * 4);
    for (std::size_t i = 0; i < out.indices.size(); ++i) {
        const std::size_t index = out.indices[i];
        const PngColour colour = index < out.palette.size() ? out.palette[index] : PngColour{0, 0, 0, 0xFF};
        out.rgba[4 * i] = widened(colour.red);
        out.rgba[4 * i + 1] = widened(colour.green);
        out.rgba[4 * i + 2] = widened(colour.blue);
        out.rgba[4 * i + 3] = widened(colour.alpha);
    }
}

void read_palette(png_structp png, png_infop info, DecodedPng& out) {
    png_colorp plte = nullptr;
    int colours = 0;
    png_get_PLTE(png, info, &plte, &colours);
    png_bytep alphas = nullptr;
    int alpha_count = 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alphas, &alpha_count, nullptr);
    out.palette.resize(static_cast<std::size_t>(colours));
    for (int i = 0; i < colours; ++i) {
        const png_byte alpha = i < alpha_count ? alphas[i] : png_byte{0xFF};
        out.palette[static_cast<std::size_t>(i)] = {plte[i].red, plte[i].green, plte[i].blue, alpha};
    }
}

bool read_with_libpng(ReadContext& context) {
    DecodedPng& out = *context.out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, keep_error, quiet_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &context, read_bytes);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_chunk_malloc_max(png, chunk_memory_limit);
    static constexpr png_byte compressed_chunks[] = "zTXtiTXtiCCP";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, compressed_chunks, 3);
    for (std::size_t at = 0; context.chunk_names != nullptr && context.chunk_names[at] != '\0'; at += 4) {
        png_byte name[5] = {};
        std::memcpy(name, context.chunk_names + at, 4);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, name, 1);
    }
    png_read_info(png, info);
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    const std::size_t pixels = std::size_t{out.width} * out.height;
    if (pixels > context.pixel_limit) {
        context.too_many_pixels = true;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    const int colour_type = png_get_color_type(png, info);
    out.indexed = colour_type == PNG_COLOR_TYPE_PALETTE;
    std::size_t sample_bytes = 1;
    if (out.indexed) {
        read_palette(png, info, out);
        png_set_packing(png);
    } else {
        png_set_expand(png); // low bit depths to 8, tRNS to alpha
        png_set_expand_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
        if constexpr (std::endian::native == std::endian::little) png_set_swap(png);
        sample_bytes = 4 * sizeof(std::uint16_t);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{out.width} * sample_bytes) png_error(png, "unexpected row size");
    if (out.indexed) out.indices.resize(pixels);
    else out.rgba.resize(pixels * 4);
    // Samples in the host's byte order, straight into the buffer they stay in.
    auto* samples = out.indexed ? out.indices.data() : reinterpret_cast<std::uint8_t*>(out.rgba.data());
    context.rows.resize(out.height);
    for (std::uint32_t y = 0; y < out.height; ++y)
        context.rows[y] = samples + std::size_t{y} * out.width * sample_bytes;
    png_read_image(png, context.rows.data());
    png_read_end(png, info);
    keep_chunks(context, png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

const PngChunk* find_chunk(const DecodedPng& png, const char* name) {
    for (const PngChunk& chunk : png.chunks)
        if (std::memcmp(chunk.name, name, 4) == 0) return &chunk;
    return nullptr;
}

PngDecodeResult decode_png(const std::uint8_t* bytes, std::size_t count, std::size_t pixel_limit,
                           const char* chunk_names, DecodedPng& out) {
    out = DecodedPng{};
    constexpr std::size_t signature_size = 8;
    if (bytes == nullptr || count < signature_size || png_sig_cmp(bytes, 0, signature_size) != 0)
        return {PngDecodeOutcome::NotPng, "not a PNG"};
    if (const char* exceeded = png_bounds_exceeded(bytes, count, pixel_limit))
        return {PngDecodeOutcome::Damaged, exceeded};
    ReadContext context{};
    context.bytes = bytes;
    context.count = count;
    context.pixel_limit = pixel_limit;
    context.chunk_names = chunk_names;
    context.out = &out;
    if (read_with_libpng(context)) {
        if (out.indexed) expand_palette(out);
        return {PngDecodeOutcome::Decoded, ""};
    }
    if (context.too_many_pixels) return {PngDecodeOutcome::TooManyPixels, "too many pixels"};
    const std::uint32_t width = out.width, height = out.height;
    out = DecodedPng{};
    out.width = width;
    out.height = height;
    if (context.cut_short) return {PngDecodeOutcome::Damaged, "cut short"};
    return {PngDecodeOutcome::Damaged, context.error[0] != '\0' ? context.error : "damaged"};
}

} // namespace pixolant
