// The export finds the bytes to keep by importing its own PNG without them
// and comparing that with the file, so that export and import can never
// disagree on what a fresh writer makes.
#include "document/cursor_png.h"

#include <algorithm>
#include <cstring>

#include "document/cursor_file.h"
#include "document/icon_image_parts.h"
#include "document/icon_png_chunks.h"
#include "document/onebit_image.h"

namespace pixolant {

namespace {

// Four-letter names run together, among them icHS and icCB, which hot_spot_in and
// import_cursor_png look for in the decoded PNG.
constexpr char cursor_png_chunks[] = "icRVicHSicCB";
constexpr int largest_side = 48;
constexpr PngColour black{0, 0, 0, 0xFF};
constexpr PngColour white{0xFF, 0xFF, 0xFF, 0xFF};

// Bit 0 is the colour and bit 1 the mask, in step with the palette of onebit_png: 0 black, 1
// white, 2 the screen, 3 the inverse.
std::uint8_t onebit_index(PixelValue value) {
    return static_cast<std::uint8_t>((colour_part(value) != 0 ? 1 : 0) + (is_masked(value) ? 2 : 0));
}

// Undoes onebit_index for the four states: index 3 gives 15 with mask_bit, index 2 mask_bit alone.
PixelValue onebit_value(std::uint8_t index) {
    return static_cast<PixelValue>(((index & 1) != 0 ? 15 : 0) | ((index & 2) != 0 ? mask_bit : 0));
}

std::vector<std::uint8_t> onebit_png(const IconImage& picture, const std::vector<PngChunk>& chunks) {
    const int side = picture.side;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(side * side));
    bool masked = false;
    for (int element = 0; element < side * side; ++element) { // the picture holds the bottom row first
        // For a side of 16, element 0, the PNG's top left, reads pixel 15 * 16 = 240, the start of
        // the last stored row.
        const PixelValue value = picture.pixels[static_cast<std::size_t>((side - 1 - element / side) * side + element % side)];
        indices[static_cast<std::size_t>(element)] = onebit_index(value);
        masked = masked || is_masked(value);
    }
    const PngColour palette[4] = {black, white, {0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0}};
    // With no masked pixel the indices stay at 0 and 1, so the palette is cut to its two opaque
    // entries; has_onebit_shape takes either length.
    const IndexedPicture png_picture{static_cast<std::uint32_t>(side), static_cast<std::uint32_t>(side),
                                     indices.data(), palette, masked ? 4u : 2u, &chunks};
    std::vector<std::uint8_t> png;
    encode_indexed_png(png_picture, png);
    return png;
}

// Black and white opaque, then maybe their transparent copies.
bool has_onebit_shape(const DecodedPng& png) {
    if (!png.indexed || png.width != png.height || (png.width != 16 && png.width != 32 && png.width != 48))
        return false;
    const std::vector<PngColour> two{black, white};
    const std::vector<PngColour> four{black, white, {0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0}};
    // Order and alpha must match exactly, since onebit_value goes by the index alone and does not
    // look at the palette.
    if (png.palette != two && png.palette != four) return false;
    // An index past the palette is refused; otherwise index 2 under a palette of two would turn
    // into the screen.
    return std::all_of(png.indices.begin(), png.indices.end(),
                       [&](std::uint8_t index) { return index < png.palette.size(); });
}

PngChunk hot_spot_chunk(HotSpot hot_spot) {
    PngChunk chunk{};
    // Five bytes: the four letters and the terminating zero.
    std::memcpy(chunk.name, cursor_hot_spot_chunk, 5);
    chunk.data = {static_cast<std::uint8_t>(hot_spot.x >> 8), static_cast<std::uint8_t>(hot_spot.x),
                  static_cast<std::uint8_t>(hot_spot.y >> 8), static_cast<std::uint8_t>(hot_spot.y)};
    return chunk;
}

bool hot_spot_in(const DecodedPng& png, HotSpot& hot_spot) {
    const PngChunk* chunk = find_chunk(png, cursor_hot_spot_chunk);
    // A chunk of any other size counts as none and leaves `hot_spot` as it was. The bytes 00 05 00
    // 0A read as (5, 10).
    if (chunk == nullptr || chunk->data.size() != 4) return false;
    const std::vector<std::uint8_t>& d = chunk->data;
    hot_spot = {static_cast<std::uint16_t>(d[0] << 8 | d[1]), static_cast<std::uint16_t>(d[2] << 8 | d[3])};
    return true;
}

// The cursor a fresh writer makes of a PNG in an exported form with the hot
// spot: a 1-bit one, or with `sixteen_colours` a 16-colour 32 x 32 one;
// empty for any other PNG.
std::vector<std::uint8_t> fresh_cursor_of(const DecodedPng& png, HotSpot hot_spot, bool sixteen_colours) {
    if (has_onebit_shape(png)) {
        const int side = static_cast<int>(png.width);
        IconImage picture(side);
        // The same row flip as in onebit_png. It is its own inverse, so a picture exported and
        // read back keeps its rows in place.
        for (int element = 0; element < side * side; ++element)
            picture.pixels[static_cast<std::size_t>((side - 1 - element / side) * side + element % side)] =
                onebit_value(png.indices[static_cast<std::size_t>(element)]);
        return compose_onebit_cursor(picture, hot_spot);
    }
    RawIcon raw{};
    // Without `sixteen_colours` a PNG of this form gives nothing here, and import_cursor_png hands
    // it on to import_icon_png.
    if (sixteen_colours && exported_parts_of(png, icon_size, raw)) return cursor_of_icon(compose_raw_icon(raw), hot_spot);
    return {};
}

// The image as a cursor file of its own: the whole file when it holds one image.
std::vector<std::uint8_t> file_of_image(const std::uint8_t* bytes, std::size_t count,
                                        const IconFileDirectory& directory, std::size_t number) {
    if (directory.images.size() == 1) return {bytes, bytes + count};
    const IconDirectoryImage& image = directory.images[number];
    std::vector<std::uint8_t> file(directory_header_size + directory_entry_size, 0);
    file[2] = 2;
    file[4] = 1;
    // Copies the entry except its last four bytes, the image's offset in the old file, which does
    // not hold in the new one.
    std::copy_n(bytes + directory_header_size + number * directory_entry_size,
                directory_entry_size - 4, file.begin() + directory_header_size);
    // Byte 18 is the low byte of the entry's offset field (6 + 12). The size is still 22 here,
    // just where the image will start, so this must come before the insert.
    file[18] = static_cast<std::uint8_t>(file.size());
    file.insert(file.end(), bytes + image.entry.offset, bytes + image.entry.offset + image.entry.bytes);
    return file;
}

void read_cursor_png(const std::uint8_t* bytes, std::size_t count, DecodedPng& png, bool& decoded) {
    decoded = decode_png(bytes, count, std::size_t{largest_side} * largest_side, cursor_png_chunks, png).outcome ==
              PngDecodeOutcome::Decoded;
}

} // namespace

std::vector<CursorImagePng> export_cursor_images_png(const std::uint8_t* bytes, std::size_t count,
                                                     const IconFileDirectory& directory) {
    std::vector<CursorImagePng> exported;
    if (!directory.cursor || directory.outcome != DirectoryOutcome::Read) return exported;
    for (std::size_t i = 0; i < directory.images.size(); ++i) {
        const IconDirectoryImage& image = directory.images[i];
        const HotSpot hot_spot = hot_spot_of(image.entry);
        std::vector<PngChunk> chunks{hot_spot_chunk(hot_spot)};
        IconImage picture(static_cast<int>(image.width));
        ImageParts parts{};
        const bool onebit = decode_onebit_image(bytes, count, image, picture);
        // An image that neither way can read is left out, so positions in the result may differ
        // from those in the directory; `image` keeps the directory's number.
        if (!onebit && !extract_image_parts(bytes, count, image, parts)) continue;
        // Holds `chunks` by reference, so that the second call below also writes the icCB chunk
        // added in between.
        const auto png_of = [&] { return onebit ? onebit_png(picture, chunks) : export_image_parts_png(parts, chunks); };
        std::vector<std::uint8_t> png = png_of();
        if (png.empty()) continue;
        DecodedPng own{};
        bool decoded = false;
        read_cursor_png(png.data(), png.size(), own, decoded);
        const std::vector<std::uint8_t> fresh = decoded ? fresh_cursor_of(own, hot_spot, true) : std::vector<std::uint8_t>{};
        // A PNG that does not lead back to a cursor is still exported, only without an icCB chunk.
        if (!fresh.empty()) {
            PngChunk kept{};
            std::memcpy(kept.name, cursor_bytes_chunk, 5);
            kept.data = cursor_bytes_differing(file_of_image(bytes, count, directory, i), fresh);
            if (!kept.data.empty()) {
                chunks.push_back(std::move(kept));
                png = png_of();
            }
        }
        exported.push_back({i, static_cast<int>(image.width), std::move(png)});
    }
    return exported;
}

// The result points into `images`, so it holds only as long as that vector lives unchanged; null
// when there are none.
const CursorImagePng* plain_export_image(const std::vector<CursorImagePng>& images) {
    if (images.empty()) return nullptr;
    const auto of_icon_size = std::find_if(images.begin(), images.end(),
                                           [](const CursorImagePng& image) { return image.side == icon_size; });
    return of_icon_size != images.end() ? &*of_icon_size : &images.front();
}

CursorPngImport import_cursor_png(const std::uint8_t* bytes, std::size_t count, PngImportRules rules,
                                  const HotSpot* given) {
    CursorPngImport result{};
    DecodedPng png{};
    bool decoded = false;
    HotSpot hot_spot{};
    bool chunk_spot = false;
    // The walk over the chunk headers comes first, so a PNG with neither chunk nor given spot is
    // not decoded here at all.
    if (png_has_chunk(bytes, count, cursor_hot_spot_chunk) || given != nullptr) {
        read_cursor_png(bytes, count, png, decoded);
        chunk_spot = decoded && hot_spot_in(png, hot_spot);
    }
    // Also the way out for a PNG whose icHS chunk is there but cannot be read: `cursor` stays
    // false.
    if (!chunk_spot && given == nullptr) return result;
    result.cursor = true;
    // Holds for the early returns below; the paths that succeed overwrite it.
    result.outcome = PngImportOutcome::Refused;
    if (given != nullptr) hot_spot = *given;
    // A 16-colour PNG is taken as exported only when it brought its own hot spot; with just a
    // given one it goes through import_icon_png. The 1-bit form is taken either way.
    std::vector<std::uint8_t> fresh = decoded ? fresh_cursor_of(png, hot_spot, chunk_spot) : std::vector<std::uint8_t>{};
    if (!fresh.empty()) {
        const int side = static_cast<int>(png.width);
        result.pixels = side * side;
        // Only a given spot is held to the picture: for a side of 32, 31 passes and 32 is refused.
        // One from the chunk is kept as it stands.
        if (given != nullptr && (given->x >= side || given->y >= side)) {
            result.reason = "hot spot " + std::to_string(given->x) + "," + std::to_string(given->y) +
                            " outside the " + std::to_string(side) + " x " + std::to_string(side) + " picture";
            return result;
        }
        const PngChunk* kept = find_chunk(png, cursor_bytes_chunk);
        // Damaged kept bytes refuse the whole import instead of quietly giving a cursor that lacks
        // them.
        if (kept != nullptr && !apply_cursor_bytes(fresh, kept->data.data(), kept->data.size())) {
            result.reason = "damaged icCB chunk (the cursor's own bytes)";
            return result;
        }
        result.outcome = PngImportOutcome::Exact;
        result.file = std::move(fresh);
        return result;
    }
    // `rules` is this function's own copy, so the caller's setting is not touched.
    rules.fit = false;
    const IconPngImport icon = import_icon_png(bytes, count, rules);
    result.outcome = icon.outcome;
    result.reason = icon.reason;
    result.pixels = icon_pixels;
    result.approximated = icon.approximated;
    result.largest_distance = icon.largest_distance;
    if (icon.outcome != PngImportOutcome::Refused) result.file = cursor_of_icon(icon.icon, hot_spot);
    return result;
}

bool png_has_chunk(const std::uint8_t* bytes, std::size_t count, const char* name) {
    // A chunk's twelve bytes besides its data: length, name and checksum, four each. The signature
    // is stepped over without being compared.
    constexpr std::size_t signature = 8, overhead = 12;
    std::size_t at = signature;
    // `at <= count` keeps the unsigned subtraction from wrapping when the buffer is shorter than
    // the signature.
    while (bytes != nullptr && at <= count && count - at >= overhead) {
        const std::uint64_t length = std::uint64_t{bytes[at]} << 24 | std::uint64_t{bytes[at + 1]} << 16 |
                                     std::uint64_t{bytes[at + 2]} << 8 | bytes[at + 3];
        // The name is compared before the length is checked, so a chunk whose data is cut short
        // still counts as present.
        if (std::memcmp(bytes + at + 4, name, 4) == 0) return true;
        // Keeps `at` from passing `count`: with 100 bytes and a chunk at 33, a length over 55 ends
        // the walk. An IHDR of 13 bytes at 8 leads on to 33.
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0 || length > count - at - overhead) return false;
        at += overhead + static_cast<std::size_t>(length);
    }
    return false;
}

} // namespace pixolant
