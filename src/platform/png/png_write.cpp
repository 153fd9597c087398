// Palette PNGs into a byte buffer. libpng reports errors by longjmp, so the
// function that calls setjmp keeps every object with a destructor in the
// caller's frame (the context below), never in its own.
#include <png.h>

#include <csetjmp>

#include "platform/png/png_bytes.h"

namespace pixolant {

namespace {

// What libpng works from while writing. Its pointers borrow from the caller's picture, chunks and
// output buffer, which must outlive the call; the rows point straight at the picture's indices
// without a copy.
struct WriteContext {
    const IndexedPicture* picture;
    std::vector<std::uint8_t>* png;
    std::vector<png_const_bytep> rows;
    png_color plte[256];
    png_byte trns[256];
    int trns_count;
    std::vector<png_unknown_chunk> unknown;
};

// libpng hands over the file piece by piece, so the pieces must be appended in the order they
// come.
void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* context = static_cast<WriteContext*>(png_get_io_ptr(png));
    context->png->insert(context->png->end(), data, data + length);
}

void no_flush(png_structp) {}

void quiet_warning(png_structp, png_const_charp) {}

bool write_with_libpng(WriteContext& context) {
    const IndexedPicture& picture = *context.picture;
    // With no error handler given, libpng's own one prints the message and jumps to the setjmp
    // below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quiet_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // Reached both when the info struct could not be made and by a jump from any libpng call
    // below, so either way the structs are freed here.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &context, append_bytes, no_flush);
    // Four bits hold indices 0 to 15, so up to 16 colours fit two pixels in a byte; 17 need the
    // full 8 bits.
    const int depth = picture.colours <= 16 ? 4 : 8;
    png_set_IHDR(png, info, picture.width, picture.height, depth, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, context.plte, static_cast<int>(picture.colours));
    if (context.trns_count > 0) png_set_tRNS(png, info, context.trns, context.trns_count, nullptr);
    // libpng writes chunks it does not know only if told to keep them by name. Their location puts
    // them after the palette and before the image data.
    if (!context.unknown.empty()) {
        for (const png_unknown_chunk& chunk : context.unknown)
            png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, chunk.name, 1);
        png_set_unknown_chunks(png, info, context.unknown.data(), static_cast<int>(context.unknown.size()));
        for (std::size_t i = 0; i < context.unknown.size(); ++i)
            png_set_unknown_chunk_location(png, info, static_cast<int>(i), PNG_HAVE_PLTE);
    }
    // Palette pictures compress best unfiltered, and it is the fastest.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // The rows hold one index a byte; this packs them to the depth in the header and changes
    // nothing at 8 bits.
    png_set_packing(png);
    png_write_rows(png, const_cast<png_bytepp>(context.rows.data()), picture.height);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

// `png` is emptied first and holds a file only when the result is true.
bool encode_indexed_png(const IndexedPicture& picture, std::vector<std::uint8_t>& png) {
    png.clear();
    // More than 256 colours would also overrun the context's two tables.
    if (picture.width == 0 || picture.height == 0 || picture.colours == 0 || picture.colours > 256)
        return false;
    // An index without a palette entry is refused before anything is written.
    for (std::size_t i = 0; i < std::size_t{picture.width} * picture.height; ++i)
        if (picture.indices[i] >= picture.colours) return false;
    WriteContext context{};
    context.picture = &picture;
    context.png = &png;
    for (std::uint32_t y = 0; y < picture.height; ++y)
        context.rows.push_back(picture.indices + std::size_t{y} * picture.width);
    for (std::size_t i = 0; i < picture.colours; ++i) {
        const PngColour& colour = picture.palette[i];
        context.plte[i] = {colour.red, colour.green, colour.blue};
        // Alphas of 0, 255, 128, 255 give a count of 3: the opaque entry in the middle must stay,
        // since tRNS goes by position, and the last is left out. If all are opaque the count stays
        // 0 and no tRNS is written.
        context.trns[i] = colour.alpha;
        // tRNS lists the entries up to the last one that is not opaque.
        if (colour.alpha != 0xFF) context.trns_count = static_cast<int>(i + 1);
    }
    if (picture.chunks != nullptr) {
        for (const PngChunk& chunk : *picture.chunks) {
            png_unknown_chunk& unknown = context.unknown.emplace_back();
            // Four letters and the terminating zero.
            for (int i = 0; i < 5; ++i) unknown.name[i] = static_cast<png_byte>(chunk.name[i]);
            unknown.data = const_cast<png_bytep>(chunk.data.data());
            unknown.size = chunk.data.size();
            unknown.location = PNG_HAVE_PLTE;
        }
    }
    if (!write_with_libpng(context)) {
        // An error may come after some bytes were appended, so the partial file is dropped.
        png.clear();
        return false;
    }
    return true;
}

} // namespace pixolant
