// The bytes walk through a chunk reader of our own before libpng sees them:
// it counts the chunks, inflates the image data beside libpng to bound it,
// and checks and drops the ancillary chunks, so that libpng's progressive
// reader, which would hold any chunk it reads whole, is only given those it
// needs. libpng reports errors by longjmp: the one function that calls setjmp
// holds nothing with a destructor.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "platform/png/png_bounds.h"
#include "platform/png/png_rows.h"

namespace pixolant {

namespace {

// The sizes of PNG's fixed parts, which decide how many bytes each step of feed gathers before it
// acts on them.
constexpr std::size_t signature_size = 8;
constexpr std::size_t chunk_header_size = 8; // length, type
constexpr std::size_t crc_size = 4;
constexpr std::size_t image_header_size = 13;
// The largest chunk length PNG allows, 2^31 - 1, although the four-byte field could hold a larger
// number.
constexpr std::uint32_t longest_chunk = 0x7FFFFFFF;

// PNG stores its numbers with the highest byte first. Each byte is widened before its shift, so a
// high byte of 0x80 or more never shifts into a sign bit. The bytes 0, 0, 1, 2 give 258.
std::uint32_t big_endian(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

bool is_letter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

struct PngRowReader::State {
    std::size_t pixel_limit;
    PngRowSink* sink;

    // The chunk walk.
    std::size_t signature_seen = 0;
    // Kept until the next header overwrites it: the chunk's type, from byte 4 on, is read while
    // its data passes and again by finish.
    std::uint8_t chunk_header[chunk_header_size] = {};
    std::size_t chunk_header_seen = 0;
    bool in_chunk = false;
    std::uint32_t chunk_length = 0;
    // 64 bits, because the length is added to the CRC's four bytes before its range is checked,
    // and 0xFFFFFFFF + 4 would wrap in 32.
    std::uint64_t chunk_left = 0; // of data and CRC
    bool chunk_given = false;     // to libpng; else checked and dropped
    std::uint32_t chunk_crc = 0;
    std::uint8_t crc_bytes[crc_size] = {};
    std::size_t chunks = 0;
    std::uint8_t image_header[image_header_size] = {};
    std::size_t image_header_seen = 0;
    // Null until a well-formed IHDR has come whole, since its limit is computed from that header.
    std::unique_ptr<BoundedInflate> image_data;

    // libpng's side.
    png_structp png = nullptr;
    png_infop info = nullptr;
    char error[200] = {};
    std::uint32_t width = 0, height = 0;
    bool interlaced = false;
    std::size_t pixel_bytes = 0; // of libpng's rows: 1 (palette index), 4 or 8
    std::vector<PngColour> palette;
    std::vector<std::uint8_t> even_rows; // interlaced: until the odd row after each
    std::vector<std::uint16_t> row;      // the row handed on
    // Also the number of the next row due, by which on_row and on_end notice a gap.
    std::uint32_t rows_given = 0;

    // How it ended.
    bool not_png = false;
    bool too_many_pixels = false;
    const char* exceeded = nullptr; // a bound, or a fault of a dropped chunk
    bool failed = false;             // libpng's error, in `error`
    bool ended = false;              // IEND read, every row handed on

    // Any one of these ends the reading: feed stops its loop, and give_to_libpng no longer enters
    // libpng.
    bool over() const { return not_png || too_many_pixels || exceeded != nullptr || failed || ended; }
};

namespace {

using State = PngRowReader::State;

State& state_of(png_structp png) { return *static_cast<State*>(png_get_progressive_ptr(png)); }

// libpng requires that this does not return; the jump lands in give_to_libpng. At most 199
// characters are copied into a zeroed array, so the text stays terminated.
[[noreturn]] void keep_error(png_structp png, png_const_charp message) {
    auto* state = static_cast<State*>(png_get_error_ptr(png));
    std::strncpy(state->error, message, sizeof state->error - 1);
    png_longjmp(png, 1);
}

void quiet_warning(png_structp, png_const_charp) {}

// 257 spreads 0 to 255 exactly over 0 to 65535: 0x80 becomes 0x8080 and 0xFF becomes 0xFFFF.
std::uint16_t widened(std::uint8_t sample) { return static_cast<std::uint16_t>(sample * 257); }

// libpng's row as decode_png gives it: an index past the palette is opaque
// black, 8-bit samples are widened as libpng widens them.
void give_row(State& s, const std::uint8_t* samples) {
    if (s.pixel_bytes == 1) {
        for (std::uint32_t x = 0; x < s.width; ++x) {
            const std::size_t index = samples[x];
            const PngColour colour = index < s.palette.size() ? s.palette[index] : PngColour{0, 0, 0, 0xFF};
            std::uint16_t* out = &s.row[std::size_t{x} * 4];
            out[0] = widened(colour.red), out[1] = widened(colour.green), out[2] = widened(colour.blue);
            out[3] = widened(colour.alpha);
        }
    } else if (s.pixel_bytes == 4) {
        for (std::size_t i = 0; i < s.row.size(); ++i) s.row[i] = widened(samples[i]);
    } else {
        // These samples are already 16 bits in the host's byte order, because on_info asked libpng
        // to swap them where needed.
        std::memcpy(s.row.data(), samples, s.row.size() * sizeof(std::uint16_t));
    }
    // The sink gets a pointer to the one row buffer, which the next row overwrites, so it must
    // copy whatever it wants to keep.
    s.sink->take_row(s.row.data());
    ++s.rows_given;
}

// Only even rows have a place here, row y at slot y / 2: with 10 pixels of 4 bytes, row 6 starts
// at byte 3 x 10 x 4 = 120.
std::uint8_t* even_row(State& s, std::uint32_t y) {
    return s.even_rows.data() + std::size_t{y / 2} * s.width * s.pixel_bytes;
}

void on_info(png_structp png, png_infop info) {
    State& s = state_of(png);
    s.width = png_get_image_width(png, info);
    s.height = png_get_image_height(png, info);
    if (std::size_t{s.width} * s.height > s.pixel_limit) {
        // Set before png_error jumps away, so that give_to_libpng can tell this refusal from a
        // failure of libpng.
        s.too_many_pixels = true;
        png_error(png, "too many pixels");
    }
    s.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
        png_colorp plte = nullptr;
        int colours = 0;
        png_get_PLTE(png, info, &plte, &colours);
        png_bytep alphas = nullptr;
        int alpha_count = 0;
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alphas, &alpha_count, nullptr);
        // tRNS may list fewer entries than the palette has; the colours after its last entry are
        // opaque.
        for (int i = 0; i < colours; ++i)
            s.palette.push_back({plte[i].red, plte[i].green, plte[i].blue, i < alpha_count ? alphas[i] : png_byte{0xFF}});
        // Unpacks indices of 1, 2 or 4 bits to a byte each, which is what a pixel_bytes of 1
        // relies on.
        png_set_packing(png);
        s.pixel_bytes = 1;
    } else {
        const bool sixteen = png_get_bit_depth(png, info) == 16;
        png_set_expand(png); // low bit depths to 8, tRNS to alpha
        png_set_gray_to_rgb(png);
        // The filler is the largest value at the depth the samples have here, and goes only to
        // pictures that have no alpha of their own by now.
        png_set_add_alpha(png, sixteen ? 0xFFFF : 0xFF, PNG_FILLER_AFTER);
        if (sixteen && std::endian::native == std::endian::little) png_set_swap(png);
        s.pixel_bytes = sixteen ? 8 : 4;
    }
    png_set_interlace_handling(png);
    // Has to follow the choice of transformations, since the row size checked next is the size
    // after them.
    png_read_update_info(png, info);
    // Every buffer size and row offset below is computed from pixel_bytes, so a row of another
    // size must not get past this point.
    if (png_get_rowbytes(png, info) != std::size_t{s.width} * s.pixel_bytes) png_error(png, "unexpected row size");
    s.row.resize(std::size_t{s.width} * 4);
    // Rounded up, because an odd height ends on an even row: height 5 keeps rows 0, 2 and 4, three
    // slots.
    if (s.interlaced) s.even_rows.resize(std::size_t{(s.height + 1) / 2} * s.width * s.pixel_bytes);
    s.sink->begin_picture(s.width, s.height);
}

// Passes 1 to 6 of seven fill the even rows (and show the odd ones
// roughly, which is of no use here); the seventh brings each odd row whole.
void on_row(png_structp png, png_bytep new_row, png_uint_32 y, int pass) {
    State& s = state_of(png);
    // libpng passes a null row where the current pass brings nothing new for it.
    if (new_row == nullptr || y >= s.height) return;
    if (!s.interlaced) {
        give_row(s, new_row);
    } else if (pass < 6) {
        // A pass brings only some of the row's pixels; combining adds them to those the earlier
        // passes left in the kept row.
        if (y % 2 == 0) png_progressive_combine_row(png, even_row(s, y), new_row);
    } else if (y % 2 == 1 && s.rows_given == y - 1) {
        // In the last pass row 1 releases rows 0 and 1, row 3 releases rows 2 and 3, and so on,
        // which keeps the sink's rows in order. If a pair was missed, the count no longer matches
        // and on_end reports it.
        give_row(s, even_row(s, y - 1));
        give_row(s, new_row);
    }
}

void on_end(png_structp png, png_infop) {
    State& s = state_of(png);
    // With an odd height the last even row has no odd row after it to release it: at height 5,
    // four rows have been given and row 4 goes out here.
    if (s.interlaced && s.rows_given + 1 == s.height && s.height % 2 == 1) give_row(s, even_row(s, s.height - 1));
    // png_error does not return, so `ended` stays false when a row is missing.
    if (s.rows_given != s.height) png_error(png, "rows missing");
    s.ended = true;
}

// The one frame with setjmp.
void give_to_libpng(State& s, const std::uint8_t* bytes, std::size_t count) {
    if (s.over() || count == 0) return;
    // Set anew on each call, because a jump into a frame that has already returned is undefined.
    // After a jump over() is true, so libpng is not entered again with this picture.
    if (setjmp(png_jmpbuf(s.png))) {
        if (!s.too_many_pixels) s.failed = true;
        return;
    }
    png_process_data(s.png, s.info, const_cast<png_bytep>(bytes), count);
}

// A chunk's header has come: counted, and given to libpng or not.
void start_chunk(State& s) {
    const std::uint8_t* type = s.chunk_header + 4;
    s.chunk_length = big_endian(s.chunk_header);
    s.chunk_left = std::uint64_t{s.chunk_length} + crc_size;
    s.in_chunk = true;
    // Compares the count before this chunk, so exactly png_chunk_limit chunks pass and the next is
    // refused. Afterwards `chunks` is 1 throughout the first chunk, which continue_chunk relies on
    // to recognise the header.
    if (s.chunks++ == png_chunk_limit) {
        s.exceeded = "too many chunks";
        return;
    }
    if (!is_letter(type[0]) || !is_letter(type[1]) || !is_letter(type[2]) || !is_letter(type[3])) {
        s.exceeded = "invalid chunk type";
        return;
    }
    if (s.chunk_length > longest_chunk) {
        s.exceeded = "chunk length out of range";
        return;
    }
    // Bit 0x20 makes an ASCII letter lower case, and a lower-case first letter marks a chunk as
    // ancillary: 't' is 0x74 and has the bit, 'I' is 0x49 and has not.
    const bool ancillary = (type[0] & 0x20) != 0;
    const bool idat = std::memcmp(type, "IDAT", 4) == 0;
    s.chunk_given = !ancillary || std::memcmp(type, "tRNS", 4) == 0;
    // IDAT is exempt because libpng inflates it as it arrives instead of holding it whole.
    if (s.chunk_given && !idat && s.chunk_length > png_held_chunk_limit) {
        s.exceeded = "chunk too large";
        return;
    }
    // libpng gets the header only now, after the checks above. For a dropped chunk the CRC starts
    // with the type, as PNG's CRC covers type and data but not the length.
    if (s.chunk_given) give_to_libpng(s, s.chunk_header, chunk_header_size);
    else s.chunk_crc = static_cast<std::uint32_t>(crc32(0, type, 4));
}

// The next bytes of the chunk being read, its data then its CRC.
void continue_chunk(State& s, const std::uint8_t* bytes, std::size_t count) {
    const std::uint8_t* type = s.chunk_header + 4;
    // Splits the block into data and CRC; feed never passes more than chunk_left. For a chunk of
    // 10 bytes chunk_left starts at 14, so a first block of 12 holds 10 bytes of data and 2 of the
    // CRC.
    const std::uint64_t data_left = s.chunk_left > crc_size ? s.chunk_left - crc_size : 0;
    const std::size_t data = static_cast<std::size_t>(std::min<std::uint64_t>(data_left, count));
    const std::uint64_t data_at = std::uint64_t{s.chunk_length} - data_left;
    // The length test also keeps the copy below inside image_header, whatever the blocks' sizes.
    if (s.chunks == 1 && std::memcmp(type, "IHDR", 4) == 0 && s.chunk_length == image_header_size) {
        for (std::size_t i = 0; i < data; ++i) s.image_header[data_at + i] = bytes[i];
        s.image_header_seen += data;
        // Without the test on `data`, a later block holding only CRC bytes would run this a second
        // time.
        if (data > 0 && s.image_header_seen == image_header_size) {
            const std::uint64_t pixels = std::uint64_t{big_endian(s.image_header)} * big_endian(s.image_header + 4);
            if (pixels > s.pixel_limit) {
                // on_info will not run for this picture, so the size is stored here for width()
                // and height().
                s.width = big_endian(s.image_header);
                s.height = big_endian(s.image_header + 4);
                s.too_many_pixels = true;
                return;
            }
            s.image_data = std::make_unique<BoundedInflate>(png_image_data_size(s.image_header) + png_surplus_limit);
        }
    }
    // The data is measured before libpng sees it. A false from feed refuses the picture only if
    // over() holds too; otherwise the bytes still go on to libpng, which judges them itself.
    if (data > 0 && s.image_data != nullptr && std::memcmp(type, "IDAT", 4) == 0 &&
        !s.image_data->feed(bytes, data) && s.image_data->over()) {
        s.exceeded = "too much image data";
        return;
    }
    if (s.chunk_given) {
        // The CRC bytes go along with the data, and libpng checks them.
        give_to_libpng(s, bytes, count);
    } else {
        s.chunk_crc = static_cast<std::uint32_t>(crc32(s.chunk_crc, bytes, static_cast<uInt>(data)));
        // The place is counted from the chunk's end, so a CRC split between blocks still lands
        // right: with 4 bytes left a byte goes to slot 0, with 1 left to slot 3.
        for (std::size_t i = data; i < count; ++i) s.crc_bytes[crc_size - (s.chunk_left - i)] = bytes[i];
        if (count == s.chunk_left && big_endian(s.crc_bytes) != s.chunk_crc) s.exceeded = "CRC error";
    }
    s.chunk_left -= count;
    if (s.chunk_left == 0) {
        s.in_chunk = false;
        s.chunk_header_seen = 0;
    }
}

} // namespace

PngRowReader::PngRowReader(std::size_t pixel_limit, PngRowSink& sink) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.pixel_limit = pixel_limit;
    s.sink = &sink;
    // State is its own heap object, so the address libpng keeps for its callbacks stays valid for
    // the reader's life.
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, keep_error, quiet_warning);
    if (s.png != nullptr) s.info = png_create_info_struct(s.png);
    // `info` also stays null when the read struct could not be made, so one test covers both
    // failures.
    if (s.info == nullptr) {
        std::strncpy(s.error, "out of memory", sizeof s.error - 1);
        s.failed = true;
        return;
    }
    // The two actions are for critical and ancillary chunks; a CRC error ends the reading in
    // either.
    png_set_crc_action(s.png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_chunk_malloc_max(s.png, png_held_chunk_limit);
    png_set_progressive_read_fn(s.png, &s, on_info, on_row, on_end);
}

PngRowReader::~PngRowReader() {
    // libpng accepts a null struct here, so a constructor that failed needs no case of its own.
    png_destroy_read_struct(&state_->png, &state_->info, nullptr);
}

// Each turn takes only what the current part can use, so blocks may be cut anywhere. A first block
// of 20 bytes is used as 8 of signature, 8 of chunk header and 4 of the chunk's content.
bool PngRowReader::feed(const std::uint8_t* bytes, std::size_t count) {
    State& s = *state_;
    while (count > 0 && !s.over()) {
        std::size_t taken = 0;
        if (s.signature_seen < signature_size) {
            taken = std::min(count, signature_size - s.signature_seen);
            static constexpr std::uint8_t signature[] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
            // Compares just the bytes at hand, so a wrong file is refused at its first wrong byte,
            // even when fed one byte at a time.
            if (std::memcmp(bytes, signature + s.signature_seen, taken) != 0) s.not_png = true;
            else give_to_libpng(s, bytes, taken);
            s.signature_seen += taken;
        } else if (!s.in_chunk) {
            taken = std::min(count, chunk_header_size - s.chunk_header_seen);
            std::memcpy(s.chunk_header + s.chunk_header_seen, bytes, taken);
            s.chunk_header_seen += taken;
            if (s.chunk_header_seen == chunk_header_size) start_chunk(s);
        } else {
            // Stops at the chunk's end, so that the next turn starts on a new header.
            taken = static_cast<std::size_t>(std::min<std::uint64_t>(count, s.chunk_left));
            continue_chunk(s, bytes, taken);
        }
        bytes += taken;
        count -= taken;
    }
    return !s.over();
}

PngDecodeResult PngRowReader::finish() const {
    const State& s = *state_;
    // Input that ends inside the signature counts as no PNG, not as one cut short.
    if (s.not_png || s.signature_seen < signature_size) return {PngDecodeOutcome::NotPng, "not a PNG"};
    if (s.too_many_pixels) return {PngDecodeOutcome::TooManyPixels, "too many pixels"};
    if (s.exceeded != nullptr) {
        if (std::strcmp(s.exceeded, "CRC error") != 0) return {PngDecodeOutcome::Damaged, s.exceeded};
        // The refusal stopped feed before another header could come, so chunk_header still names
        // the faulty chunk, as in "tEXt: CRC error".
        return {PngDecodeOutcome::Damaged, std::string(reinterpret_cast<const char*>(s.chunk_header + 4), 4) + ": CRC error"};
    }
    if (s.failed) return {PngDecodeOutcome::Damaged, s.error[0] != '\0' ? s.error : "damaged"};
    if (!s.ended) return {PngDecodeOutcome::Damaged, "cut short"};
    return {PngDecodeOutcome::Decoded, ""};
}

std::uint32_t PngRowReader::width() const { return state_->width; }
std::uint32_t PngRowReader::height() const { return state_->height; }

} // namespace pixolant
